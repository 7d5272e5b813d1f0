// A score server that redirects the page's requests: within its own origin
// the page follows, to another origin (another port of the player's machine)
// nothing is sent there. The page is served by a small server of the test's
// own, which answers the leaderboard's requests with redirects.
//   node --experimental-websocket --test redirect_test.mjs
//   (QUORVEX_SITE: the built page)
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize } from "node:path";
import { launchChromium } from "./chromium.mjs";

const site = process.env.QUORVEX_SITE;
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream",
  ".png": "image/png", ".json": "application/json", ".css": "text/css", ".webmanifest": "application/manifest+json" };
let chromium, origin, page, siteServer, other, elsewhere;
const reachedElsewhere = [];

const listen = (server) => new Promise((ok) => server.listen(0, "127.0.0.1", () => ok(server.address().port)));

before(async () => {
  assert.ok(site, "QUORVEX_SITE names the built page");
  // Another service on the same machine, which must hear nothing.
  other = createServer((req, res) => {
    reachedElsewhere.push(`${req.method} ${req.url}`);
    res.setHeader("Access-Control-Allow-Origin", "*");
    res.end("ELSEWHERE");
  });
  elsewhere = `http://127.0.0.1:${await listen(other)}`;
  const redirects = {
    "/Quorvex//Quorvex_Names.php": "/moved/names",                          // within the origin
    "/Quorvex//Quorvex_Character.php": `${elsewhere}/Quorvex//Quorvex_Character.php`,
    "/Quorvex//Quorvex_Scores.php": `${elsewhere}/Quorvex//Quorvex_Scores.php`,
  };
  siteServer = createServer(async (req, res) => {
    const path = new URL(req.url, "http://x").pathname;
    if (redirects[path]) {
      res.writeHead(307, { Location: redirects[path] });
      return res.end();
    }
    if (path === "/moved/names") return res.end("ANNA7\nBOB");
    try {
      const file = normalize(join(site, path === "/" ? "index.html" : path));
      if (!file.startsWith(site)) throw new Error("outside the site");
      const body = await readFile(file);
      res.writeHead(200, { "Content-Type": types[extname(file)] || "application/octet-stream" });
      res.end(body);
    } catch {
      res.writeHead(404);
      res.end();
    }
  });
  origin = `http://127.0.0.1:${await listen(siteServer)}`;
  chromium = await launchChromium();
  page = chromium.page;
  await page.send("Runtime.enable");
});

after(async () => {
  await chromium?.close();
  siteServer?.close();
  other?.close();
});

test("the leaderboard follows a redirect within the origin and sends nothing to another", async () => {
  await page.send("Page.navigate", { url: `${origin}/?room=highscore_screen` });
  await page.waitFor("Module.qvState && Module.qvState.room === 'highscore_screen'", 20000, "the leaderboard screen");
  await page.waitFor("/ANNA7/.test(Module.qvState.leaderboard || '')", 10000, "the names from the redirect within the origin");
  const from = await page.eval("Module.qvState.frame");
  await page.waitFor(`Module.qvState.frame >= ${from + 60}`, 10000, "60 more frames");
  assert.deepEqual(reachedElsewhere, [], "no request reached the other service");
  assert.ok(!/ELSEWHERE/.test(await page.eval("Module.qvState.leaderboard")));
});
