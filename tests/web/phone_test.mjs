// The page as a phone opens it: over HTTPS from the real score server (its
// own TLS, a self-signed certificate that Chromium is told to accept), in a
// 390 x 844 touch screen. The motion permission is asked inside the first
// tap and a refusal leaves touch steering and a line saying so; the screen
// is kept awake during a run and let go when the page is hidden; a hidden
// page pauses the run until the resume button; the bars around the view are
// filled; a repeat visit comes from the service worker's cache and a visit
// with the network off starts and plays. The motion permission and the wake
// lock are the browser's own prompts and sensors, so they are stood in for
// by recorders installed before the page's scripts run; everything else is
// the real page, server and browser.
//   node --experimental-websocket --test phone_test.mjs
//   (QUORVEX_SITE: the built page; QUORVEX_SERVER and QUORVEX_SETTINGS: see score_server.mjs)
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { readdirSync, statSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { launchChromium } from "./chromium.mjs";
import { startScoreServer } from "./score_server.mjs";
import { player } from "./page_play.mjs";

const site = process.env.QUORVEX_SITE;
const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));
const hintText = "Tilt is off: tap the phone button to steer by touch";
let chromium, page, server, origin;
let state, inRoom, framesPass, touch, tap, reload, drift;

// Stands in for the motion permission prompt (answering window.qvMotionAnswer)
// and the wake lock, recording every call with whether a gesture was active.
const recorders = `
  window.qvCalls = JSON.parse(sessionStorage.getItem("qv-calls") || '{"permission": [], "wake": []}');
  const keep = () => sessionStorage.setItem("qv-calls", JSON.stringify(window.qvCalls));
  DeviceOrientationEvent.requestPermission = function () {
    qvCalls.permission.push({active: navigator.userActivation.isActive});
    keep();
    return Promise.resolve(sessionStorage.getItem("qv-answer") || "granted");
  };
  Object.defineProperty(navigator, "wakeLock", {configurable: true, value: {
    request(type) {
      qvCalls.wake.push({call: "request", type, visible: document.visibilityState === "visible",
                         room: Module.qvState && Module.qvState.room});
      keep();
      const held = new EventTarget();
      held.type = type;
      held.release = () => {
        qvCalls.wake.push({call: "release", room: Module.qvState && Module.qvState.room});
        keep();
        held.dispatchEvent(new Event("release"));
        return Promise.resolve();
      };
      return Promise.resolve(held);
    }}});
`;
// Whether the service worker holds a whole build.
const wholeCache = `caches.keys().then(async (names) => {
  for (const n of names) if (await (await caches.open(n)).match("/.whole-build")) return true;
  return false; })`;
const calls = () => page.eval("JSON.parse(JSON.stringify(qvCalls))");
const lastWake = async () => (await calls()).wake.at(-1);

// Every response's bytes on the wire (headers and body as received), for the
// page and for its service worker, which fetches for it: what the worker
// answers from its cache counts 0 on the page's side and nothing on its own.
const workers = [];
const wire = { measuring: false, total: 0, files: [] };
function recordWire(target, who) {
  const urls = new Map();
  target.on("Network.responseReceived", (p) => urls.set(p.requestId, p.response.url.replace(origin, "")));
  target.on("Network.loadingFinished", (p) => {
    if (!wire.measuring) return;
    wire.total += p.encodedDataLength;
    wire.files.push(`${who} ${urls.get(p.requestId) || "?"}: ${p.encodedDataLength}`);
  });
}
async function wireBytes(visit) {
  Object.assign(wire, { measuring: true, total: 0, files: [] });
  await visit();
  await sleep(1000);  // the last replies' ends, and what the worker fetches once the page started
  wire.measuring = false;
  for (const f of wire.files) console.log("  " + f);
  return wire.total;
}
// The network cut for the page and its workers alike.
async function network(online) {
  const conditions = { offline: !online, latency: 0, downloadThroughput: -1, uploadThroughput: -1 };
  for (const t of [page, ...workers]) await t.send("Network.emulateNetworkConditions", conditions).catch(() => {});
}

before(async () => {
  assert.ok(site, "QUORVEX_SITE names the built page");
  server = await startScoreServer(site, { tls: true });
  origin = server.origin;
  chromium = await launchChromium({ extraArgs: ["--ignore-certificate-errors"] });
  page = chromium.page;
  ({ state, inRoom, framesPass, touch, tap, reload, drift } = player(page));
  await page.send("Runtime.enable");
  await page.send("Page.enable");
  await page.send("Network.enable");
  recordWire(page, "page");
  await chromium.watchServiceWorkers(async (worker) => {
    workers.push(worker);
    await worker.send("Network.enable");
    recordWire(worker, "worker");
  });
  await page.send("Emulation.setDeviceMetricsOverride", {
    width: 390, height: 844, deviceScaleFactor: 1, mobile: true,
    screenOrientation: { type: "portraitPrimary", angle: 0 },
  });
  await page.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
  await page.send("Page.addScriptToEvaluateOnNewDocument", { source: recorders });
});

after(async () => {
  await chromium?.close();
  await server?.stop();
});

test("a first visit over HTTPS is a secure, installable page within its download budget", async () => {
  const bytes = await wireBytes(async () => {
    await page.send("Page.navigate", { url: origin + "/" });
    await inRoom("start_screen", 15000);
    await page.waitFor(wholeCache, 15000, "the service worker's cache to be whole");
  });
  const s = await state();
  console.log(`first visit: ${bytes} bytes on the wire, first frame after ${Math.round(s.firstFrameMs)} ms`);
  assert.ok(bytes <= 3000000, `${bytes} bytes on the wire`);
  // Each file crossed the network once, the page's and the worker's fetches together.
  const fetched = server.log().split("\n").filter((l) => / GET \/quorvex\.[0-9a-f]+\.(data|wasm) 200 /.test(l));
  assert.equal(fetched.length, 2, fetched.join("\n"));
  assert.equal(await page.eval("isSecureContext"), true);
  assert.equal(await page.eval("location.protocol"), "https:");
  const { installabilityErrors } = await page.send("Page.getInstallabilityErrors");
  assert.deepEqual(installabilityErrors, []);
});

test("the first tap asks for the motion sensor inside its gesture, once", async () => {
  assert.equal((await calls()).permission.length, 0, "nothing is asked before a tap");
  // A phone with a sensor: its readings come once the permission is granted.
  await page.send("DeviceOrientation.setDeviceOrientationOverride", { alpha: 0, beta: 0, gamma: 0 });
  // A, N, N, A, 7, then OK.
  for (const [x, y] of [[70, 596], [351, 645], [351, 645], [70, 596], [237, 742], [240, 470]]) await tap(x, y);
  await inRoom("main_screen");
  assert.deepEqual((await calls()).permission, [{ active: true }]);
  await sleep(3500);  // past the wait for a first reading
  assert.equal(await page.eval("document.getElementById('tilt-hint').hidden"), true, "no hint once granted");
});

// On the title screen: close the banner, then tap to start and play.
async function play() {
  await framesPass(90);
  for (const [x, y] of [[432, 138], [240, 720], [240, 610]]) {
    await tap(x, y);
    await framesPass(30);
  }
  await page.waitFor("/^game_world[1-4]$/.test(Module.qvState.room)", 10000, "a play room");
  await framesPass(20);
}

test("a run over HTTPS tilts, and holds the screen awake", async () => {
  assert.equal((await calls()).wake.length, 0, "no wake lock outside a run");
  await play();
  assert.deepEqual(await lastWake(), { call: "request", type: "screen", visible: true, room: (await state()).room });
  const tilted = await drift(10,
    () => page.send("DeviceOrientation.setDeviceOrientationOverride", { alpha: 0, beta: 0, gamma: 5 }),
    () => page.send("DeviceOrientation.setDeviceOrientationOverride", { alpha: 0, beta: 0, gamma: 0 }));
  assert.ok(tilted > 10, `tilting right moved the fruit by ${tilted}`);
});

test("a hidden page pauses the run and lets the screen go; back, it stays paused until the resume button", async () => {
  assert.equal((await state()).paused, false);
  // Another tab in front hides this page, as a phone's app switch does.
  const other = await page.send("Target.createTarget", { url: "about:blank" });
  await page.waitFor("document.visibilityState === 'hidden'", 5000, "the page hidden");
  const hidden = await state();
  assert.equal(hidden.paused, true, "paused before the page could be frozen");
  assert.equal((await lastWake()).call, "release");
  await page.send("Target.closeTarget", { targetId: other.targetId });
  await page.send("Target.activateTarget", { targetId: page.targetId });
  await page.waitFor("document.visibilityState === 'visible'", 5000, "the page visible again");
  await framesPass(60);
  const back = await state();
  assert.equal(back.paused, true, "nothing resumes by itself");
  assert.equal(back.score, hidden.score);
  assert.deepEqual(await lastWake(), { call: "request", type: "screen", visible: true, room: back.room });
  await tap(240, 480);  // the resume card
  await framesPass(20);
  assert.equal((await state()).paused, false, "the resume button resumes");
});

test("the run's end lets the screen go", async () => {
  await page.send("DeviceOrientation.setDeviceOrientationOverride", { alpha: 0, beta: 0, gamma: 30 });
  await inRoom("gameover_score_screen", 60000);
  await page.send("DeviceOrientation.clearDeviceOrientationOverride");
  assert.equal((await lastWake()).call, "release");
  assert.equal(await page.eval("document.getElementById('tilt-hint').hidden"), true, "the tilt was never off");
});

test("a refused sensor leaves touch steering and says so once, beside the view", async () => {
  await page.eval("sessionStorage.clear(); sessionStorage.setItem('qv-answer', 'denied')");
  await reload();
  await inRoom("main_screen");
  await framesPass(90);
  await tap(430, 800);  // the phone button: touch halves on
  await framesPass(30);
  assert.deepEqual((await calls()).permission, [{ active: true }]);
  await page.waitFor("!document.getElementById('tilt-hint').hidden", 5000, "the hint");
  const hint = await page.eval(`(() => { const h = document.getElementById('tilt-hint');
    const r = h.getBoundingClientRect(), v = Module.canvas.getBoundingClientRect();
    return {text: h.textContent, bottom: r.bottom, top: r.top, viewTop: v.top}; })()`);
  assert.equal(hint.text, hintText);
  assert.ok(hint.bottom <= hint.viewTop + 0.5, `the hint lies above the view: ${JSON.stringify(hint)}`);
  const shot = await page.send("Page.captureScreenshot", { format: "png" });
  writeFileSync(join(dirname(site), "phone-tilt-off.png"), Buffer.from(shot.data, "base64"));

  for (const [x, y] of [[432, 138], [240, 720], [240, 610]]) {
    await tap(x, y);
    await framesPass(30);
  }
  await page.waitFor("/^game_world[1-4]$/.test(Module.qvState.room)", 10000, "a play room");
  await framesPass(20);
  const right = await drift(10, () => touch("touchStart", 400, 600), () => touch("touchEnd"));
  const left = await drift(10, () => touch("touchStart", 80, 600), () => touch("touchEnd"));
  assert.ok(right > 10 && left < -10, `the touch halves moved the fruit by ${right} and ${left}`);
  assert.equal((await calls()).permission.length, 1, "asked once a visit");
});

test("the bars above and below the view are filled, the view neither moved nor scaled", async () => {
  await framesPass(30);
  const look = await page.eval(`(() => {
    const v = Module.canvas.getBoundingClientRect();
    const bars = ["bar-top", "bar-bottom"].map((id) => {
      const c = document.getElementById(id), r = c.getBoundingClientRect();
      const px = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
      let dark = 0;
      for (let i = 0; i < px.length; i += 4) if (px[i] + px[i + 1] + px[i + 2] < 30 || px[i + 3] < 255) dark++;
      return {hidden: c.hidden, top: r.top, bottom: r.bottom, dark, pixels: px.length / 4};
    });
    return {view: [v.left, v.top, v.width, v.height], bars, screen: [innerWidth, innerHeight]}; })()`);
  // 390 x 844: the 480 x 854 view at 390 x 693.9, 75 px above and below.
  assert.deepEqual(look.view.map((n) => Math.round(n)), [0, 75, 390, 694], JSON.stringify(look));
  const [top, bottom] = look.bars;
  assert.ok(!top.hidden && top.top <= 0 && top.bottom >= look.view[1], JSON.stringify(top));
  assert.ok(!bottom.hidden && bottom.top <= look.view[1] + look.view[3] && bottom.bottom >= 844, JSON.stringify(bottom));
  assert.equal(top.dark + bottom.dark, 0, "the bars hold the view's colours, not black");
  const shot = await page.send("Page.captureScreenshot", { format: "png" });
  writeFileSync(join(dirname(site), "phone-bars.png"), Buffer.from(shot.data, "base64"));
});

test("a repeat visit comes from the service worker's cache", async () => {
  const bytes = await wireBytes(() => reload());
  const s = await state();
  console.log(`repeat visit: ${bytes} bytes on the wire, first frame after ${Math.round(s.firstFrameMs)} ms`);
  assert.ok(bytes < 50000, `${bytes} bytes on the wire`);
});

test("the title screen's banner picture comes from the server", async () => {
  const banner = await page.eval(`(async () => {
    const r = await fetch("/ads_banner/Ads_android/quorvex/ads1.png");
    const picture = await createImageBitmap(await r.blob());
    return {status: r.status, type: r.headers.get("Content-Type"), size: [picture.width, picture.height]}; })()`);
  assert.deepEqual(banner, { status: 200, type: "image/png", size: [400, 520] });
  // The title screens of this visit asked for it and got it.
  assert.match(server.log(), / GET \/ads_banner\/Ads_android\/quorvex\/ads[12]\.png 200 /);
});

test("a damaged cache, or one of an older build, is dropped and fetched again", async () => {
  const data = readdirSync(site).find((f) => /^quorvex\.[0-9a-f]+\.data$/.test(f));
  const size = statSync(join(site, data)).size;
  const keptDataSize = `caches.keys().then(async (names) => {
    const name = names.find((n) => n !== "quorvex-000000000000");
    const hit = name && await (await caches.open(name)).match("/${data}");
    return hit ? (await hit.arrayBuffer()).byteLength : -1; })`;
  assert.equal(await page.eval(keptDataSize), size);
  const currentCache = `caches.keys().then((names) => names.find((n) => n !== "quorvex-000000000000"))`;
  const visitAfter = async (spoil) => {
    await page.eval(`(async () => { const cache = await caches.open(await ${currentCache}); ${spoil} })()`);
    const before = server.log().split("\n").length;
    await reload(15000);
    await inRoom("main_screen");
    await page.waitFor(wholeCache, 15000, "the cache whole again");
    assert.equal(await page.eval(keptDataSize), size, "the data kept again, whole");
    return server.log().split("\n").slice(before - 1);
  };
  // The data's and the code's copies spoilt in a cache that is otherwise
  // whole: the loader's check finds them.
  const wasm = data.replace(/\.data$/, ".wasm");
  let fetched = await visitAfter(`await cache.put("/${data}", new Response("spoilt"));
    await cache.put("/${wasm}", new Response("spoilt", {headers: {"Content-Type": "application/wasm"}}));`);
  assert.ok(fetched.some((l) => l.includes(` GET /${data} 200 `)), "the data fetched again");
  assert.ok(fetched.some((l) => l.includes(` GET /${wasm} 200 `)), "the code fetched again");
  assert.ok(page.console.some((l) => /kept copy of .* is damaged/.test(l)), page.console.slice(-5).join(" | "));
  // A file gone, and an older build's cache beside: the worker drops both.
  fetched = await visitAfter(`await cache.delete("/manifest.webmanifest");
    await (await caches.open("quorvex-000000000000")).put("/index.html", new Response("old"));`);
  assert.ok(fetched.some((l) => l.includes(" GET /manifest.webmanifest 200 ")), "the missing file fetched again");
  assert.ok(fetched.some((l) => l.includes(` GET /${data} 200 `)), "the cache refilled whole");
  assert.deepEqual(await page.eval("caches.keys()"), [await page.eval(currentCache)], "only this build's cache");
});

test("with the network off the page starts, plays a run whose highscore is not sent, and shows the leaderboard offline", async () => {
  // The profile's highscore cleared, so that this run's score is a new one the game sends.
  await page.eval(`new Promise((done) => {
    const saved = FS.readFile("/save/QV.dat", {encoding: "utf8"}).replace(/^highscore=.*$/m, "highscore=0");
    FS.writeFile("/save/QV.dat", saved);
    FS.syncfs(false, done); })`);
  const requestsBefore = server.log().split("\n").length;
  const sent = new Map(), failed = [];
  const onSent = (p) => sent.set(p.requestId, p.request.url);
  const onFailed = (p) => failed.push(sent.get(p.requestId) || "?");
  page.on("Network.requestWillBeSent", onSent);
  page.on("Network.loadingFailed", onFailed);
  await network(false);
  try {
    await reload(15000);
    await inRoom("main_screen");
    assert.equal((await state()).highscore, 0);
    await play();
    await page.send("DeviceOrientation.setDeviceOrientationOverride", { alpha: 0, beta: 0, gamma: 30 });
    await inRoom("gameover_score_screen", 60000);
    await page.send("DeviceOrientation.clearDeviceOrientationOverride");
    await framesPass(30);
    assert.ok((await state()).highscore > 0, "a new highscore, which the game tries to send");
    const end = Date.now() + 5000;
    while (!failed.some((u) => u.includes("Quorvex_sendscore.php")) && Date.now() < end) await sleep(100);
    assert.ok(failed.some((u) => u.includes("Quorvex_sendscore.php")), `the submission failed: ${failed.join(" ")}`);
    await tap(241, 450);  // the leaderboard button
    await inRoom("highscore_screen");
    await page.waitFor("Module.qvState.leaderboard === 'offline'", 10000, "the leaderboard's offline word");
    // Only the browser's own check for a newer worker, which the emulation
    // does not cover (on a phone without network it fails as well).
    const reached = server.log().split("\n").slice(requestsBefore - 1).filter((l) => l && !/ GET \/sw\.js /.test(l));
    assert.deepEqual(reached, [], "nothing of the page reached the server");
  } finally {
    page.off("Network.requestWillBeSent", onSent);
    page.off("Network.loadingFailed", onFailed);
    await network(true);
  }
});
