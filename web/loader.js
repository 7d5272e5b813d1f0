// Loads the game's code and data: from this build's cache when it holds them
// whole, else from the network, keeping what came for the next visit and for
// a visit with no network (the service worker, sw.js, keeps the page and the
// rest). The build's assembly writes in the build and the SHA-256 of the big
// files: a kept copy that does not match is never used; the cache is dropped
// and the files come from the network again.
(function () {
  "use strict";
  var build = "@BUILD@";
  var digests = @DIGESTS@;
  var name = function (file) { return file.replace(/^quorvex\./, "quorvex." + build + "."); };
  var data = name("quorvex.data"), wasm = name("quorvex.wasm"), code = name("quorvex.js");
  var offered = "caches" in window && window.isSecureContext;
  var cacheName = "quorvex-" + build;
  var cache = offered ? caches.open(cacheName).catch(function () { return null; }) : Promise.resolve(null);
  var keeping = [];

  function hex(buffer) {
    return Array.prototype.map.call(new Uint8Array(buffer), function (b) { return (b < 16 ? "0" : "") + b.toString(16); }).join("");
  }
  function matches(file, bytes) {
    if (!digests[file] || !crypto.subtle) return Promise.resolve(true);
    return crypto.subtle.digest("SHA-256", bytes).then(function (d) { return hex(d) === digests[file]; });
  }
  function fromNetwork(file, kept) {
    return fetch(file).then(function (reply) {
      if (!reply.ok) throw new Error(file + ": " + reply.status);
      var type = reply.headers.get("Content-Type") || "";
      return reply.arrayBuffer().then(function (bytes) {
        return matches(file, bytes).then(function (good) {
          if (!good) throw new Error(file + " arrived damaged");
          if (kept) keeping.push(kept.put(file, new Response(bytes, {headers: {"Content-Type": type}})).catch(function () {}));
          return bytes;
        });
      });
    });
  }
  // One file's bytes: the kept copy when it is whole, else the network's.
  function load(file) {
    return cache.then(function (kept) {
      if (!kept) return fromNetwork(file, null);
      return kept.match(file, {ignoreVary: true}).then(function (hit) {
        if (!hit) return fromNetwork(file, kept);
        return hit.arrayBuffer().then(function (bytes) {
          return matches(file, bytes).then(function (good) {
            if (good) return bytes;
            console.error("quorvex: the kept copy of " + file + " is damaged; fetching the build again");
            cache = caches.delete(cacheName).then(function () { return caches.open(cacheName); });
            return cache.then(function (fresh) { return fromNetwork(file, fresh); });
          });
        });
      });
    });
  }

  var dataBytes = load(data), codeText = load(code);
  // Compiled while the rest arrives and the code starts. A kept copy is
  // compiled as it streams from the cache (so the browser may keep its
  // compiled code too) while its bytes are checked; it is used only if they match.
  var compiled = cache.then(function (kept) {
    return kept && WebAssembly.compileStreaming && kept.match(wasm, {ignoreVary: true});
  }).then(function (hit) {
    if (!hit) return load(wasm).then(function (bytes) { return WebAssembly.compile(bytes); });
    var good = hit.clone().arrayBuffer().then(function (bytes) { return matches(wasm, bytes); });
    return Promise.all([WebAssembly.compileStreaming(hit).catch(function () { return null; }), good]).then(function (r) {
      if (r[0] && r[1]) return r[0];
      return load(wasm).then(function (bytes) { return WebAssembly.compile(bytes); });
    });
  });
  var failed = function (e) { if (Module.onError) Module.onError(e.message); };
  // The code asks for its data as it starts, and for its compiled module.
  Module.getPreloadedPackage = function () { return Module.qvData; };
  Module.instantiateWasm = function (imports, receive) {
    compiled.then(function (module) {
      return WebAssembly.instantiate(module, imports).then(function (instance) { receive(instance, module); });
    }).catch(failed);
    return {};
  };
  Promise.all([dataBytes, codeText]).then(function (got) {
    Module.qvData = got[0];
    var script = document.createElement("script");
    script.textContent = new TextDecoder().decode(got[1]);
    document.body.appendChild(script);
  }, failed);

  // The service worker keeps the page; it fetches what it lacks only once the
  // game has started (and what this page keeps is in).
  if ("serviceWorker" in navigator && window.isSecureContext) {
    navigator.serviceWorker.register("sw.js").catch(function (e) {
      console.error("quorvex: no offline copy: " + e.message);
    });
    var started = Module.onFirstFrame;
    Module.onFirstFrame = function () {
      if (started) started();
      Promise.all(keeping).then(function () { return navigator.serviceWorker.ready; }).then(function (r) {
        if (r.active) r.active.postMessage("started");
      });
    };
  }
})();
