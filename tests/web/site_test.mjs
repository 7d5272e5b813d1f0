// The built site as the server sends it: the code, data and page scripts are
// named by one build's hash (and the page names those), every file has a gzip
// copy that inflates to it, and the service worker lists exactly the files
// beside the page. What crosses the wire is measured in phone_test.mjs.
//   node --test site_test.mjs   (QUORVEX_SITE: the built page)
import { test } from "node:test";
import assert from "node:assert/strict";
import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { gunzipSync } from "node:zlib";

const site = process.env.QUORVEX_SITE;

test("the site's files are named by the build, and the page and the worker name them", () => {
  assert.ok(site, "QUORVEX_SITE names the built page");
  const files = readdirSync(site).filter((f) => !f.endsWith(".gz")).sort();
  const build = /^quorvex\.([0-9a-f]{12})\.wasm$/.exec(files.find((f) => f.endsWith(".wasm")) || "")?.[1];
  assert.ok(build, `a hashed wasm among ${files}`);
  assert.deepEqual(files, ["icon-128.png", "icon-512.png", "index.html", `loader.${build}.js`, "manifest.webmanifest",
    `phone.${build}.js`, `quorvex.${build}.data`, `quorvex.${build}.js`, `quorvex.${build}.wasm`, "sw.js"]);
  const page = readFileSync(join(site, "index.html"), "utf8");
  assert.ok(page.includes(`src="loader.${build}.js"`) && page.includes(`src="phone.${build}.js"`));
  const worker = readFileSync(join(site, "sw.js"), "utf8");
  assert.doesNotMatch(page + worker, /@[A-Z]+@/, "every mark of the templates is filled");
  assert.ok(worker.includes(`const build = "${build}";`));
  const listed = JSON.parse(/const files = (\[.*\]);/.exec(worker)[1]);
  assert.deepEqual(listed, ["./", ...files.filter((f) => f !== "index.html" && f !== "sw.js")]);
  assert.ok(readFileSync(join(site, `loader.${build}.js`), "utf8").includes(`"quorvex.${build}.data": "`));
});

test("every file has a gzip copy that inflates to it", () => {
  let raw = 0, sent = 0;
  for (const f of readdirSync(site).filter((f) => !f.endsWith(".gz"))) {
    const bytes = readFileSync(join(site, f)), packed = readFileSync(join(site, f + ".gz"));
    assert.ok(gunzipSync(packed).equals(bytes), `${f}.gz inflates to ${f}`);
    raw += bytes.length;
    sent += packed.length;
  }
  console.log(`the site: ${raw} bytes, ${sent} as gzip copies`);
});
