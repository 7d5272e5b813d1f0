// Playing the page as a finger would, through one DevTools page: the game's
// published state, waits counted in its logic frames, taps at points of the
// 480 x 854 view wherever the page shows it, and a reload.
export function player(page) {
  const state = () => page.eval("Module.qvState && JSON.parse(JSON.stringify(Module.qvState))");
  const inRoom = (room, ms = 10000) =>
    page.waitFor(`Module.qvState && Module.qvState.room === ${JSON.stringify(room)}`, ms, `room ${room}`);
  const framesPass = async (n) => {
    const from = (await state()).frame;
    await page.waitFor(`Module.qvState.frame >= ${from + n}`, 10000, `${n} frames`);
  };
  // Where a point of the view is on the page.
  const onPage = (x, y) => page.eval(`(() => { const r = Module.canvas.getBoundingClientRect();
    return {x: r.left + ${x} * r.width / 480, y: r.top + ${y} * r.height / 854}; })()`);
  const touch = async (type, x, y) => {
    const points = type === "touchEnd" ? [] : [await onPage(x, y)];
    await page.send("Input.dispatchTouchEvent", { type, touchPoints: points });
  };
  async function tap(x, y) {
    await touch("touchStart", x, y);
    await framesPass(1);
    await touch("touchEnd");
    await framesPass(2);
  }
  // The page reloaded and showing its first frame again.
  async function reload(ms = 10000) {
    await page.eval("window.beforeReload = true");
    await page.send("Page.reload");
    await page.waitFor("!window.beforeReload && window.Module && Module.qvState && Module.qvState.presents > 0", ms,
                       "the reloaded page's first frame");
  }
  // How far the fruit moves in `frames` logic frames while `steer` holds.
  async function drift(frames, steer, release) {
    const x0 = (await state()).fruitX;
    await steer();
    await framesPass(frames);
    const x1 = (await state()).fruitX;
    await release();
    return x1 - x0;
  }
  return { state, inRoom, framesPass, touch, tap, reload, drift };
}
