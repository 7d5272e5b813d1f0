// The page on a phone, around the game: the motion sensor's permission asked
// inside the first tap, a line saying so when there is no tilt, the screen
// kept awake while a run is played, and the bars beside the view filled with
// a soft extension of its edges. The game itself knows nothing of these; it
// only publishes its state after every present (Module.qvState), which
// Module.onPresent hears.
(function () {
  "use strict";
  var canvas = document.getElementById("canvas");

  // --- Tilt: permission and the hint -------------------------------------
  var hint = document.getElementById("tilt-hint");
  var tiltSeen = false, hintShown = false, asked = false;
  var motionAnswer = "quorvex.motion";  // this visit's answer, kept in the tab's session
  var touchScreen = navigator.maxTouchPoints > 0;
  window.addEventListener("deviceorientation", function (e) {
    if (typeof e.gamma === "number") tiltSeen = true;
  });
  // Shown once a visit, in its own line above the view, then gone.
  function showHint() {
    if (hintShown || tiltSeen || !touchScreen) return;
    hintShown = true;
    hint.hidden = false;
    setTimeout(function () { hint.hidden = true; }, 12000);
  }
  // A phone with no sensor sends nothing (or only empty readings).
  function expectTilt() {
    setTimeout(function () { if (!tiltSeen) showHint(); }, 3000);
  }
  function remember(answer) {
    try { sessionStorage.setItem(motionAnswer, answer); } catch (e) { /* a private window keeps it in mind only */ }
  }
  function remembered() {
    try { return sessionStorage.getItem(motionAnswer); } catch (e) { return null; }
  }
  // Safari asks for the sensor only from inside a gesture; the first tap
  // (the one that also lets the sound start) is that gesture.
  var gestures = ["touchend", "pointerup", "keydown"];
  function firstGesture() {
    if (asked) return;
    asked = true;
    gestures.forEach(function (g) { window.removeEventListener(g, firstGesture, true); });
    var Orientation = window.DeviceOrientationEvent;
    if (!Orientation) return showHint();
    if (typeof Orientation.requestPermission !== "function") return expectTilt();
    if (remembered() === "denied") return showHint();
    Orientation.requestPermission().then(function (answer) {
      remember(answer);
      if (answer === "granted") expectTilt(); else showHint();
    }, function () {
      remember("denied");
      showHint();
    });
  }
  gestures.forEach(function (g) { window.addEventListener(g, firstGesture, true); });

  // --- The screen kept awake during a run ---------------------------------
  var lock = null, requesting = false, refused = false;
  var inRun = false;
  function wantLock() { return inRun && document.visibilityState === "visible"; }
  function updateLock() {
    if (!navigator.wakeLock) return;
    if (wantLock() && !lock && !requesting && !refused) {
      requesting = true;
      navigator.wakeLock.request("screen").then(function (l) {
        requesting = false;
        lock = l;
        // The browser lets go by itself when the page is hidden.
        l.addEventListener("release", function () { if (lock === l) lock = null; });
        if (!wantLock()) updateLock();
      }, function () {
        // Refused (a low battery, a policy): asked again when the page comes back.
        requesting = false;
        refused = true;
      });
    } else if (!wantLock() && lock) {
      var held = lock;
      lock = null;
      held.release();
    }
  }
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "visible") refused = false;
    updateLock();
  });

  // --- The bars: the view's edge rows (or columns) stretched into them ----
  // Each edge is averaged into a few patches of colour, so that a platform or
  // a coin crossing the edge tints a bar instead of streaking it. The edge is
  // copied 1:1 and averaged here: a scaled copy would blend in the clear
  // pixels past the view's edge.
  var patches = 6;
  var scratch = document.createElement("canvas").getContext("2d", {willReadFrequently: true});
  scratch.canvas.width = scratch.canvas.height = 854;
  var bars = [["bar-top", 0, 0, 480, 1], ["bar-bottom", 0, 853, 480, 1],
              ["bar-left", 0, 0, 1, 854], ["bar-right", 479, 0, 1, 854]].map(function (b) {
    var c = document.getElementById(b[0]);
    var across = b[4] === 1;  // an edge row (else a column)
    c.width = across ? patches : 1;
    c.height = across ? 1 : patches;
    var context = c.getContext("2d", {alpha: false});
    return {canvas: c, context: context, from: b.slice(1), patch: context.createImageData(c.width, c.height)};
  });
  function placeBars() {
    var r = canvas.getBoundingClientRect();
    var W = innerWidth, H = innerHeight;
    // Each bar reaches a little under the view and past the screen's edge,
    // so that the blur's faded rim is never seen.
    var rim = 16;
    var place = function (bar, left, top, width, height) {
      var s = bar.canvas.style;
      bar.canvas.hidden = width < 1 || height < 1;
      s.left = left - rim + "px"; s.top = top - rim + "px";
      s.width = Math.max(0, width) + 2 * rim + "px"; s.height = Math.max(0, height) + 2 * rim + "px";
    };
    place(bars[0], r.left, 0, r.width, r.top);
    place(bars[1], r.left, r.bottom, r.width, H - r.bottom);
    place(bars[2], 0, 0, r.left, H);
    place(bars[3], r.right, 0, W - r.right, H);
  }
  window.addEventListener("resize", placeBars);
  var presents = 0;
  // Read right after the game drew, while the frame is still in the canvas;
  // a few times a second is enough for a backdrop that scrolls.
  function paintBars() {
    bars.forEach(function (bar) {
      if (bar.canvas.hidden) return;
      var f = bar.from, length = f[2] * f[3];
      scratch.drawImage(canvas, f[0], f[1], f[2], f[3], 0, 0, f[2], f[3]);
      var edge = scratch.getImageData(0, 0, f[2], f[3]).data, out = bar.patch.data;
      for (var p = 0; p < patches; p++) {
        var from = Math.floor(p * length / patches), to = Math.floor((p + 1) * length / patches);
        for (var k = 0; k < 3; k++) {
          var sum = 0;
          for (var i = from; i < to; i++) sum += edge[4 * i + k];
          out[4 * p + k] = sum / (to - from);
        }
        out[4 * p + 3] = 255;
      }
      bar.context.putImageData(bar.patch, 0, 0);
    });
  }

  var previous = Module.onPresent;
  Module.onPresent = function (state) {
    if (previous) previous(state);
    var run = /^game_world\d$/.test(state.room);
    if (run !== inRun) { inRun = run; updateLock(); }
    if (presents++ % 6 === 0) {
      if (presents === 1) placeBars();
      paintBars();
    }
  };
})();
