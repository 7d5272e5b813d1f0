// The same seed, room and input give the same game in the browser as on the
// desktop: the page traced from its address and the desktop's headless
// runner write their traces of one run, compared frame for frame; where they
// part, the first such frame and what differs in it are printed.
//   node --experimental-websocket --test trace_test.mjs
//   (QUORVEX_SITE, QUORVEX_SERVER, QUORVEX_SETTINGS as for browser_test.mjs;
//    QUORVEX_BINARY: the desktop game)
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { launchChromium } from "./chromium.mjs";
import { startScoreServer } from "./score_server.mjs";

// Every instance of every type, for 20 seconds of play: a run steered both
// ways by the keys and by the tilt falls to the game-over screen and its save,
// a tap on play starts a second run in a world the random generator picks,
// and that one ends too.
const frames = 1200;
const seed = 2;
const room = "game_world1";
const script = [
  "40 down 39", "44 up 39", "70 down 37", "73 up 37", "100 tilt 0.2", "110 tilt -0.1", "120 tilt 0",
  "400 tap 240 610", "600 tilt 0.3", "700 tilt 0",
];

let chromium, server, work;

before(async () => {
  for (const v of ["QUORVEX_SITE", "QUORVEX_SERVER", "QUORVEX_SETTINGS", "QUORVEX_BINARY"])
    assert.ok(process.env[v], `${v} is set`);
  server = await startScoreServer(process.env.QUORVEX_SITE);
  chromium = await launchChromium();
  work = mkdtempSync(join(tmpdir(), "quorvex-trace-"));
});

after(async () => {
  await chromium?.close();
  await server?.stop();
  if (work) rmSync(work, { recursive: true, force: true });
});

// The frames of a trace, by frame number.
const parse = (lines) => lines.map((l) => JSON.parse(l)).filter((j) => typeof j.frame === "number");

function desktopTrace() {
  const input = join(work, "input.txt"), trace = join(work, "trace.jsonl");
  writeFileSync(input, script.join("\n") + "\n");
  execFileSync(process.env.QUORVEX_BINARY, [
    "--headless", "--offline", "--seed", String(seed), "--room", room, "--frames", String(frames),
    "--input", input, "--trace", trace,
  ]);
  return parse(readFileSync(trace, "utf8").split("\n").filter((l) => l));
}

async function browserTrace() {
  const page = chromium.page;
  await page.send("Runtime.enable");
  const query = `?offline&seed=${seed}&room=${room}&trace&input=${encodeURIComponent(script.join(";"))}`;
  await page.send("Page.navigate", { url: server.origin + "/" + query });
  const traced = () => page.console.filter((l) => l.startsWith("{"));
  const end = Date.now() + 90000;
  while (traced().length < frames && Date.now() < end) await new Promise((ok) => setTimeout(ok, 200));
  // The page's score server is its own origin, the desktop's none: the
  // addresses the game asks for are compared without it (offline, neither
  // sends anything).
  return parse(traced().map((l) => l.replaceAll(server.origin, ""))).slice(0, frames);
}

// The paths where two values differ ("instances[0].x: 240 != 241.5").
function differences(a, b, path = "") {
  if (typeof a !== "object" || a === null || typeof b !== "object" || b === null)
    return Object.is(a, b) ? [] : [`${path}: ${JSON.stringify(a)} != ${JSON.stringify(b)}`];
  const keys = new Set([...Object.keys(a), ...Object.keys(b)]);
  return [...keys].flatMap((k) => differences(a[k], b[k], Array.isArray(a) ? `${path}[${k}]` : `${path}.${k}`));
}

test("a traced page plays the desktop's run frame for frame", async () => {
  const desktop = desktopTrace();
  const browser = await browserTrace();
  assert.equal(desktop.length, frames, "the desktop wrote every frame");
  assert.equal(browser.length, frames, `the page wrote ${browser.length} of ${frames} frames`);
  const rooms = [...new Set(desktop.map((f) => f.room))];
  console.log(`${frames} frames through ${rooms.join(", ")}`);
  for (let i = 0; i < frames; i++) {
    const diff = differences(desktop[i], browser[i]);
    if (diff.length) {
      console.log(`the traces part at frame ${desktop[i].frame} (desktop != browser):\n  ${diff.slice(0, 20).join("\n  ")}`);
      assert.fail(`the traces part at frame ${desktop[i].frame}`);
    }
  }
  console.log("the traces are equal");
});

test("an address with values the game cannot use starts the page as usual, untraced, without the scripted page's save", async () => {
  const page = chromium.page;
  // The traced page gone first, so none of its lines is counted here.
  await page.send("Page.navigate", { url: "about:blank" });
  await page.waitFor("location.href === 'about:blank' && !window.Module", 10000, "a blank page");
  page.console.length = 0;
  const bad = "?seed=12x&room=no_such_room&trace=no_such_type&input=" + encodeURIComponent("0 jump;5 tilt 99");
  await page.send("Page.navigate", { url: server.origin + "/" + bad });
  // The scripted page played to a game-over screen and saved there, in memory
  // only: this page, with nothing scripted, finds no profile and asks for a name.
  await page.waitFor("Module.qvState && /^(start|main)_screen$/.test(Module.qvState.room)", 10000, "the first room");
  assert.equal(await page.eval("Module.qvState.room"), "start_screen", "a scripted page's save stayed out of IndexedDB");
  assert.equal(await page.eval(`FS.analyzePath("/save/QV.dat").exists`), false);
  const from = await page.eval("Module.qvState.frame");
  await page.waitFor(`Module.qvState.frame >= ${from + 30}`, 10000, "30 frames");
  assert.equal(page.console.filter((l) => l.startsWith("{")).length, 0, "no trace");
  const said = page.console.join("\n");
  for (const why of ["no room no_such_room", "no object type no_such_type", "input script ignored"])
    assert.ok(said.includes(why), `the console says "${why}": ${said}`);
});
