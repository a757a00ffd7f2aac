// Injected before the page's own scripts: the page's timers run only when a test moves time on,
// so that a 300 s countdown takes no time and every step happens when the test says.
(() => {
  const realSetTimeout = window.setTimeout.bind(window);
  const base = Date.now();
  let now = 0;
  let next = 0;
  const timers = new Map();
  const add = (fn, ms, args, repeat) => {
    const delay = Math.max(0, Number(ms) || 0);
    const id = ++next;
    timers.set(id, { fn, at: now + delay, delay, args, repeat });
    return id;
  };
  window.setTimeout = (fn, ms, ...args) => add(fn, ms, args, false);
  window.setInterval = (fn, ms, ...args) => add(fn, ms, args, true);
  window.clearTimeout = window.clearInterval = (id) => { timers.delete(id); };
  Date.now = () => base + now;
  performance.now = () => now;
  // Frames are timers too, so that nothing waits for a real frame.
  window.requestAnimationFrame = (fn) => add(() => fn(now), 16, [], false);
  const settle = () => new Promise((resolve) => realSetTimeout(resolve, 0));
  window.__clock = {
    async advance(ms) {
      const end = now + ms;
      for (;;) {
        await settle();
        let due = null;
        for (const [id, t] of timers) if (t.at <= end && (!due || t.at < due[1].at)) due = [id, t];
        if (!due) break;
        const [id, t] = due;
        now = t.at;
        if (t.repeat) t.at += Math.max(1, t.delay); else timers.delete(id);
        t.fn(...t.args);
      }
      now = end;
      await settle();
    },
  };
})();
