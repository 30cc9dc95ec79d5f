// The web pair of bench/compare: in one headless Chromium (SwiftShader, a phone held sideways at
// 915 x 412 CSS pixels and 2.625 device pixels each), a bare WebGL 2 page that only clears its canvas
// (and reads one pixel back, so the clear is done) and presents it, then the game's hunt on a canvas of the same size, alternately. Frames are not held
// to the display's rate (--disable-frame-rate-limit), so the frames a page makes in a few seconds tell
// what a frame costs. (Single intervals do not: a frame's drawing is queued, and the callbacks come in
// quick runs between the waits for the rasteriser, so only their mean counts.)
// Also the hunt with the world at full scale (render.world_scale=1), and the world's pixels as the
// game draws them: the source of its upscale blit, or the whole canvas when it draws no blit.
//   node bench/web_pair.js [ROUNDS]    (HUNT_BINARY, HUNT_CONTENT_SERVER as for the web tests; HUNT_WEB_SITE)
// Prints one JSON object; bench/compare reads it.
'use strict';
const h = require('../tests/web/harness');

const rounds = Math.max(1, Number(process.argv[2]) || 2);
const phone = { width: 915, height: 412, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true, isLandscape: true };
const settleMs = 4000, measureMs = 5000;
const returning = 'set pref int PheliDafa 2\nset pref string CurrentSeries rifle\nset pref int CurrentRifleLevel 3\n' +
                  'set pref string "MK 11_status" purchased\nset pref string current_rifle "MK 11"\n';

/// Animation frames over `measureMs`: how many, and the milliseconds from the first to the last.
function frames(page) {
  return page.evaluate((ms) => new Promise((resolve) => {
    let count = 0, first = 0;
    const step = (t) => {
      if (!first) first = t;
      else ++count;
      if (t - first < ms) requestAnimationFrame(step);
      else resolve({ count, ms: t - first });
    };
    requestAnimationFrame(step);
  }), measureMs);
}

const barePage = `<!doctype html><meta name="viewport" content="width=device-width, initial-scale=1, viewport-fit=cover">
<style>html, body { margin: 0; height: 100%; overflow: hidden; background: #000; }
canvas { position: fixed; left: 0; top: 0; width: 100vw; height: 100vh; display: block; }</style>
<canvas id="canvas"></canvas>
<script>
  const c = document.getElementById('canvas');
  c.width = Math.round(innerWidth * devicePixelRatio);
  c.height = Math.round(innerHeight * devicePixelRatio);
  const gl = c.getContext('webgl2', { antialias: false });
  const pixel = new Uint8Array(4);
  let n = 0;
  const frame = () => {
    gl.clearColor(0.2, 0.3 + 0.1 * (n++ % 2), 0.25, 1);
    gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
    // One pixel read back makes the clear happen: a clear that nothing draws on or reads is folded
    // into the next one, and frames that are not shown would then cost nothing.
    gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
  window.canvasSize = [c.width, c.height];
</script>`;

async function bare(browser) {
  const page = await browser.newPage();
  await page.setViewport(phone);
  await page.setContent(barePage);
  await h.sleep(settleMs);
  const made = await frames(page);
  const canvas = await page.evaluate(() => window.canvasSize);
  await page.close();
  return { made, canvas };
}

async function hunt(browser, server, settings) {
  const page = await browser.newPage();
  await page.setViewport(phone);
  // The world's size: the source rectangle of the blit that scales it up to the canvas.
  await page.evaluateOnNewDocument(() => {
    window.worldBlits = {};
    const blit = WebGL2RenderingContext.prototype.blitFramebuffer;
    WebGL2RenderingContext.prototype.blitFramebuffer = function (sx0, sy0, sx1, sy1, dx0, dy0, dx1, dy1, ...rest) {
      const key = (sx1 - sx0) + 'x' + (sy1 - sy0) + ' to ' + (dx1 - dx0) + 'x' + (dy1 - dy0);
      window.worldBlits[key] = (window.worldBlits[key] || 0) + 1;
      return blit.call(this, sx0, sy0, sx1, sy1, dx0, dy0, dx1, dy1, ...rest);
    };
  });
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  await page.goto(h.gameUrl(server.url, { scene: 'GamePlay', seed: '3', setting: settings }));
  for (let end = Date.now() + 120000; !lines.some((l) => /scene 'GamePlay' loaded/.test(l)); await h.sleep(100))
    if (Date.now() > end) throw new Error('the hunt did not load:\n' + lines.join('\n'));
  await h.sleep(settleMs);
  await page.evaluate(() => { window.worldBlits = {}; });
  const made = await frames(page);
  const result = await page.evaluate(() => ({ blits: window.worldBlits, canvas: [Module.canvas.width, Module.canvas.height] }));
  await page.close();
  const blits = Object.entries(result.blits).sort((a, b) => b[1] - a[1]);
  const world = blits.length && blits[0][1] >= made.count / 2 ? blits[0][0].split(' ')[0].split('x').map(Number) : result.canvas;
  return { made, canvas: result.canvas, world };
}

h.run('web_pair', async ({ browser, server }) => {
  const setUp = await browser.newPage();
  await setUp.setViewport(phone);
  const done = new Promise((resolve) => setUp.on('console', (m) => { if (/^hunt: exit/.test(m.text())) resolve(m.text()); }));
  await setUp.goto(h.gameUrl(server.url, { script: h.scriptUrl(returning + 'print scene\n') }));
  const exit = await done;
  if (exit !== 'hunt: exit 0') throw new Error('the set-up script ended with ' + exit);
  await setUp.waitForFunction(() => Module.huntSyncIdle(), { timeout: 30000 });
  await setUp.close();

  const sum = { bare: { count: 0, ms: 0 }, hunt: { count: 0, ms: 0 }, full: { count: 0, ms: 0 } };
  const add = (to, made) => { to.count += made.count; to.ms += made.ms; };
  let bareCanvas = null, auto = null, full = null;
  for (let i = 0; i < rounds; ++i) {
    const b = await bare(browser);
    bareCanvas = b.canvas;
    add(sum.bare, b.made);
    auto = await hunt(browser, server, []);
    add(sum.hunt, auto.made);
    full = await hunt(browser, server, ['render.world_scale=1']);
    add(sum.full, full.made);
  }
  const figure = (f) => ({ frameMs: f.ms / f.count, fps: (1000 * f.count) / f.ms, frames: f.count });
  const out = { viewport: phone, rounds, bare: { canvas: bareCanvas, ...figure(sum.bare) },
                hunt: { canvas: auto.canvas, world: auto.world, worldPixels: auto.world[0] * auto.world[1], ...figure(sum.hunt) },
                huntFullScale: { world: full.world, worldPixels: full.world[0] * full.world[1], ...figure(sum.full) } };
  out.ratio = out.hunt.frameMs / out.bare.frameMs;
  out.fullScaleRatio = out.huntFullScale.frameMs / out.bare.frameMs;
  console.log(JSON.stringify(out, null, 2));
}, ['--disable-gpu-vsync', '--disable-frame-rate-limit']);
