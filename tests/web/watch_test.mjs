// A verified run watched in the page: the desktop's headless runner plays a
// run against the real score server, which takes its score and replay; a real
// verifier process verifies it; the page at /?replay=ID fetches the replay
// and plays it at normal speed, traced, to the game-over screen. Its trace is
// compared with the desktop's frame for frame (the fruit and the score), and
// it ends with the desktop's final score.
//   node --experimental-websocket --test watch_test.mjs
//   (QUORVEX_SITE, QUORVEX_SERVER, QUORVEX_SETTINGS, QUORVEX_BINARY as for trace_test.mjs;
//    QUORVEX_VERIFIER: the verifier)
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { launchChromium } from "./chromium.mjs";
import { startScoreServer } from "./score_server.mjs";

let chromium, server, work;

before(async () => {
  for (const v of ["QUORVEX_SITE", "QUORVEX_SERVER", "QUORVEX_SETTINGS", "QUORVEX_BINARY", "QUORVEX_VERIFIER"])
    assert.ok(process.env[v], `${v} is set`);
  server = await startScoreServer(process.env.QUORVEX_SITE);
  chromium = await launchChromium();
  work = mkdtempSync(join(tmpdir(), "quorvex-watch-"));
});

after(async () => {
  await chromium?.close();
  await server?.stop();
  if (work) rmSync(work, { recursive: true, force: true });
});

const parse = (lines) => lines.map((l) => JSON.parse(l)).filter((j) => typeof j.frame === "number");
// What the two must agree on in every frame of the run.
const played = (f) => ({
  room: f.room,
  score: f.globals.score_player,
  fruit: f.instances.filter((i) => i.type === "o_char").map((i) => [i.x, i.y, i.vspd]),
});

test("the page plays a verified run to the desktop's final score", async () => {
  // The run, in step with the clock so its submission and replay go out
  // before the launch ends.
  const input = join(work, "input.txt"), trace = join(work, "trace.jsonl");
  writeFileSync(input, ["0 down 39", "40 up 39", "60 tilt 0.15", "90 tilt -0.2", "110 tilt 0"].join("\n") + "\n");
  execFileSync(process.env.QUORVEX_BINARY, [
    "--headless", "--seed", "6", "--room", "game_world1", "--frames", "1600", "--realtime", "--fps", "240",
    "--server", server.origin, "--data-dir", join(work, "data"), "--input", input, "--trace", trace,
    "--trace-types", "o_char",
  ]);
  const desktop = parse(readFileSync(trace, "utf8").split("\n").filter((l) => l));
  const over = desktop.findIndex((f) => f.room === "gameover_score_screen");
  assert.ok(over > 0, "the desktop's run ends on the game-over screen");
  const finalScore = desktop[over].globals.last_score;

  execFileSync(process.env.QUORVEX_VERIFIER, ["--database", server.database, "--until-idle"]);
  const runs = await (await fetch(`${server.origin}/Quorvex/runs?name=error`)).json();
  assert.equal(runs.length, 1);
  assert.equal(runs[0].state, "verified", runs[0].reason);
  assert.equal(runs[0].score, finalScore);
  const top = await (await fetch(`${server.origin}/top`)).text();
  assert.ok(top.includes(`href="/?replay=${runs[0].id}"`), "the top 100 links the run to watch");

  const page = chromium.page;
  await page.send("Runtime.enable");
  page.console.length = 0;
  const began = Date.now();
  await page.send("Page.navigate", { url: `${server.origin}/?replay=${runs[0].id}&trace=o_char` });
  await page.waitFor("Module.qvState && Module.qvState.room === 'gameover_score_screen'", 60000, "the game-over screen");
  const seconds = (Date.now() - began) / 1000;
  assert.equal(await page.eval("Module.qvState.highscore"), finalScore, "the page's final score is the desktop's");
  // At normal speed: the run's frames took about as long as they would in play.
  assert.ok(seconds >= (over / 60) * 0.8, `${over} frames took ${seconds} s`);

  const browser = parse(page.console.filter((l) => l.startsWith("{")));
  for (let i = 0; i <= over; i++) {
    assert.deepEqual(played(browser[i]), played(desktop[i]), `frame ${i}`);
  }
  console.log(`the page played the verified run's ${over + 1} frames as the desktop did, to score ${finalScore}`);
});

test("a run played in the page sends its replay, and the verifier verifies it", async () => {
  const page = chromium.page;
  await page.send("Page.navigate", { url: "about:blank" });
  await page.waitFor("location.href === 'about:blank' && !window.Module", 10000, "a blank page");
  const script = ["0 down 39", "40 up 39", "60 tilt 0.15", "90 tilt -0.2", "110 tilt 0", "130 down 37", "150 up 37"];
  await page.send("Page.navigate", {
    url: `${server.origin}/?seed=9&room=game_world2&input=${encodeURIComponent(script.join(";"))}`,
  });
  await page.waitFor("Module.qvState && Module.qvState.room === 'gameover_score_screen'", 60000, "the game-over screen");
  const score = await page.eval("Module.qvState.highscore");
  // The submission, then its replay, leave the page a frame after the game-over screen.
  const sent = Date.now() + 30000;
  const queued = async () => (await (await fetch(`${server.origin}/Quorvex/runs?name=error`)).json()).find((r) => r.score === score);
  while (!(await queued()) && Date.now() < sent) await new Promise((ok) => setTimeout(ok, 100));
  assert.ok(await queued(), "the page's replay reached the server");
  execFileSync(process.env.QUORVEX_VERIFIER, ["--database", server.database, "--until-idle"]);
  const run = await queued();
  assert.equal(run.state, "verified", run.reason);
});
