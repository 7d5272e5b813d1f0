// The page's download budget: everything a first visit fetches (the page,
// its manifest and icons, the code and the preloaded assets), compressed as
// the server sends it, stays within 3 MB.
//   node --test budget_test.mjs   (QUORVEX_SITE: the built page)
import { test } from "node:test";
import assert from "node:assert/strict";
import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";

const budget = 3 * 1000 * 1000;
const site = process.env.QUORVEX_SITE;

test("the page, the code and the assets download in at most 3 MB", () => {
  assert.ok(site, "QUORVEX_SITE names the built page");
  const files = readdirSync(site);
  for (const needed of ["index.html", "quorvex.js", "quorvex.wasm", "quorvex.data", "manifest.webmanifest"])
    assert.ok(files.includes(needed), `${needed} is built`);
  let total = 0;
  for (const f of files) {
    const raw = readFileSync(join(site, f));
    const sent = gzipSync(raw, { level: 9 }).length;
    console.log(`${f.padEnd(22)} ${String(raw.length).padStart(9)} bytes, ${String(sent).padStart(9)} sent`);
    total += sent;
  }
  console.log(`total sent: ${total} bytes of ${budget}`);
  assert.ok(total <= budget, `${total} bytes to download`);
});
