// The whole game in a phone-sized headless Chromium, from the page the score
// server serves on loopback: a first visit reaches the name entry, a name
// typed with taps survives a reload, a tap on play starts a run that the
// arrow keys and the phone's tilt steer at about 60 frames a second, the run
// ends on the game-over screen, the server holds the score it sent, the
// leaderboard screen shows the name, and a reload finds the highscore in
// IndexedDB.
//   node --experimental-websocket --test browser_test.mjs
//   (QUORVEX_SITE: the built page; QUORVEX_SERVER and QUORVEX_SETTINGS: see score_server.mjs)
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { launchChromium } from "./chromium.mjs";
import { startScoreServer } from "./score_server.mjs";
import { player } from "./page_play.mjs";

const site = process.env.QUORVEX_SITE;
const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));
let chromium, page, server, origin;
let state, inRoom, framesPass, tap, reload, drift;

before(async () => {
  assert.ok(site, "QUORVEX_SITE names the built page");
  server = await startScoreServer(site);
  origin = server.origin;
  chromium = await launchChromium();
  page = chromium.page;
  ({ state, inRoom, framesPass, tap, reload, drift } = player(page));
  await page.send("Runtime.enable");
  // A phone: 390 x 844 CSS pixels, touch, portrait.
  await page.send("Emulation.setDeviceMetricsOverride", {
    width: 390, height: 844, deviceScaleFactor: 1, mobile: true,
    screenOrientation: { type: "portraitPrimary", angle: 0 },
  });
  await page.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
});

after(async () => {
  await chromium?.close();
  await server?.stop();
});

// A column text's lines, without the blanks that place them on the rank rows.
const lines = (text) => text.split("\n").map((l) => l.trim());
const saveFile = () => page.eval(`FS.readFile("/save/QV.dat", {encoding: "utf8"})`);

const keys = { left: ["ArrowLeft", 37], right: ["ArrowRight", 39] };
async function key(type, name) {
  const [k, code] = keys[name];
  await page.send("Input.dispatchKeyEvent", { type, key: k, code: k, windowsVirtualKeyCode: code, nativeVirtualKeyCode: code });
}

test("a first visit shows the name entry in portrait, the whole view on the screen", async () => {
  const t0 = Date.now();
  await page.send("Page.navigate", { url: origin + "/" });
  await inRoom("start_screen");
  const s = await state();
  console.log(`first frame ${Math.round(s.firstFrameMs)} ms after the page began loading (${Date.now() - t0} ms wall)`);
  assert.ok(s.firstFrameMs < 2000, `first frame after ${s.firstFrameMs} ms`);
  const fit = await page.eval(`(() => { const r = Module.canvas.getBoundingClientRect();
    return {w: r.width, h: r.height, left: r.left, top: r.top, vw: innerWidth, vh: innerHeight,
            scroll: document.scrollingElement.scrollHeight, pixels: [Module.canvas.width, Module.canvas.height]}; })()`);
  assert.deepEqual(fit.pixels, [480, 854]);
  assert.ok(fit.w <= fit.vw + 0.5 && fit.h <= fit.vh + 0.5 && fit.left >= 0 && fit.top >= 0, JSON.stringify(fit));
  assert.ok(Math.abs(fit.w - fit.vw) < 1 || Math.abs(fit.h - fit.vh) < 1, "the view fills the width or the height");
  assert.ok(fit.scroll <= fit.vh, "nothing to scroll");
  // The name entry waits for the player: it is still there a second later.
  await sleep(1000);
  assert.equal((await state()).room, "start_screen");
});

test("a name typed with taps is kept after a reload", async () => {
  // A, N, N, A, 7, then OK.
  for (const [x, y] of [[70, 596], [351, 645], [351, 645], [70, 596], [237, 742], [240, 470]]) await tap(x, y);
  await inRoom("main_screen");
  await page.waitFor("Module.qvState.savesSynced >= 1", 5000, "the save to reach IndexedDB");
  await reload();
  assert.match(await saveFile(), /=ANNA7$/m);
  // A returning player goes on to the title screen without the name entry.
  await inRoom("main_screen");
});

test("a tap on play starts a run that the arrow keys and the tilt steer at about 60 frames a second", async () => {
  await framesPass(90); // the banner comes up
  // Each button acts 12 frames after its tap; the next one waits for the screen it opens.
  for (const [x, y] of [[432, 138], [240, 720], [240, 610]]) { // close the banner, tap to start, play
    await tap(x, y);
    await framesPass(30);
  }
  await page.waitFor("/^game_world[1-4]$/.test(Module.qvState.room)", 10000, "a play room");
  await framesPass(20);

  const left = await drift(10, () => key("keyDown", "left"), () => key("keyUp", "left"));
  const right = await drift(10, () => key("keyDown", "right"), () => key("keyUp", "right"));
  assert.ok(left < -10, `left arrow moved the fruit by ${left}`);
  assert.ok(right > 10, `right arrow moved the fruit by ${right}`);

  // The right edge a little down: the fruit drifts right.
  const tilted = await drift(10,
    () => page.send("DeviceOrientation.setDeviceOrientationOverride", { alpha: 0, beta: 0, gamma: 5 }),
    () => page.send("DeviceOrientation.setDeviceOrientationOverride", { alpha: 0, beta: 0, gamma: 0 }));
  assert.ok(tilted > 10, `tilting right moved the fruit by ${tilted}`);

  // What the phone shows mid-run, kept beside the built site for a look.
  const shot = await page.send("Page.captureScreenshot", { format: "png" });
  writeFileSync(join(dirname(site), "phone-run.png"), Buffer.from(shot.data, "base64"));

  const a = await state(), t0 = Date.now();
  await sleep(3000);
  const b = await state(), seconds = (Date.now() - t0) / 1000;
  const logic = (b.frame - a.frame) / seconds, shown = (b.presents - a.presents) / seconds;
  console.log(`logic ${logic.toFixed(1)} frames/s, ${shown.toFixed(1)} presents/s`);
  // The fixed step keeps the logic at 60 a second however many frames the
  // browser shows; how many it shows depends on the machine's load, so it is
  // reported here, not judged.
  assert.ok(logic > 54 && logic < 66, `logic at ${logic} frames a second`);
  assert.ok(shown > 0, "no frame shown");
});

test("the run ends on the game-over screen and its score reaches the server", async () => {
  // Steered hard to the right the fruit soon misses the platforms and falls.
  await page.send("DeviceOrientation.setDeviceOrientationOverride", { alpha: 0, beta: 0, gamma: 30 });
  await inRoom("gameover_score_screen", 60000);
  await page.send("DeviceOrientation.setDeviceOrientationOverride", { alpha: 0, beta: 0, gamma: 0 });
  const s = await state();
  console.log(`the run ended with a highscore of ${s.highscore}`);
  assert.ok(s.highscore > 0, "a new highscore");

  // The submission goes out a frame after the screen opens; the server's own
  // leaderboard columns then hold it.
  const column = async (path) => (await fetch(origin + path)).text();
  const end = Date.now() + 10000;
  let names = "";
  while (!(names = await column("/Quorvex//Quorvex_Names.php")).includes("ANNA7") && Date.now() < end) await sleep(200);
  const row = lines(names).indexOf("ANNA7");
  assert.ok(row >= 0, `the server's names column: ${JSON.stringify(names)}`);
  const scores = lines(await column("/Quorvex//Quorvex_Scores.php"));
  assert.equal(Number(scores[row]), s.highscore, "the server holds the run's highscore on the name's row");
});

test("the leaderboard screen shows the name, and a reload finds the highscore in IndexedDB", async () => {
  const { highscore } = await state();
  await framesPass(30);
  await tap(241, 450); // the leaderboard button
  await inRoom("highscore_screen");
  await page.waitFor("/ANNA7/.test(Module.qvState.leaderboard || '')", 10000, "the name on the leaderboard screen");
  assert.ok(lines((await state()).leaderboard).includes("ANNA7"));

  await reload();
  const saved = (await saveFile()).match(/^highscore=(.*)$/m);
  assert.ok(saved, "a highscore line in the save file");
  assert.equal(Number(saved[1]), highscore);
  await inRoom("main_screen");
  assert.equal((await state()).highscore, highscore, "the reloaded game reads it back");
});
