// Shared pieces of the web tests: the content server with the built page, the system's headless
// Chromium with a phone viewport, real touches over the DevTools protocol, the native game for
// reference runs, and screenshot regions checked in the page.
'use strict';
const { spawn, spawnSync } = require('child_process');
const fs = require('fs');
const net = require('net');
const os = require('os');
const path = require('path');

const SKIP = 77;  // ctest's SKIP_RETURN_CODE for these tests
const repo = path.resolve(__dirname, '../..');
const env = {
  site: process.env.HUNT_WEB_SITE || path.join(repo, 'build/web/site'),
  server: process.env.HUNT_CONTENT_SERVER,
  binary: process.env.HUNT_BINARY,
};
// A phone held sideways (844 x 390 CSS pixels at 2 device pixels each).
const phone = { width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true };

function skip(reason) {
  console.log('SKIPPED: ' + reason);
  process.exit(SKIP);
}

/// The reasons the tests cannot run here, or null.
function unavailable() {
  const marker = path.join(env.site, '..', 'UNAVAILABLE');
  if (fs.existsSync(marker)) return fs.readFileSync(marker, 'utf8').trim();
  return null;
}

function findChromium() {
  if (process.env.HUNT_CHROMIUM) return process.env.HUNT_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    const r = spawnSync('sh', ['-c', 'command -v ' + name]);
    if (r.status === 0) return r.stdout.toString().trim();
  }
  return null;
}

// Folders made for this run; they go when it ends, however it ends.
const tempDirs = new Set();
function tempDir(label) {
  const dir = fs.mkdtempSync(path.join(process.env.TMPDIR || os.tmpdir(), 'hunt-web-' + label + '-'));
  tempDirs.add(dir);
  return dir;
}
function removeTempDirs() {
  for (const dir of tempDirs) {
    // A browser's helper processes may still be writing into its profile: try again a few times.
    try { fs.rmSync(dir, { recursive: true, force: true, maxRetries: 10, retryDelay: 50 }); } catch (e) { /* left */ }
  }
}

function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.listen(0, '127.0.0.1', () => { const p = s.address().port; s.close(() => resolve(p)); });
    s.on('error', reject);
  });
}

// Servers still running when this process ends, however it ends: a server left behind would keep
// ctest's output pipe open and hang the whole run.
const servers = new Set();
function stopServers() { for (const child of servers) child.kill(); }
process.on('exit', () => { stopServers(); removeTempDirs(); });

// Stopped by a signal, the browsers are closed and waited for (a few seconds at most) before the
// folders go: a browser or one of its helper processes still running would write its profile again
// as it is removed.
const browsers = new Set();
async function stopBrowsers() {
  const open = [...browsers];
  await Promise.race([Promise.all(open.map((b) => b.close().catch(() => {}))), sleep(5000)]);
  for (const b of open) {
    const p = b.process();
    if (!p || p.exitCode !== null || p.signalCode !== null) continue;
    const gone = new Promise((r) => p.once('exit', r));
    try { process.kill(-p.pid, 'SIGKILL'); } catch (e) { p.kill('SIGKILL'); }  // its whole process group
    await Promise.race([gone, sleep(2000)]);
  }
}
for (const signal of ['SIGTERM', 'SIGINT', 'SIGHUP'])
  process.on(signal, () => {
    stopServers();
    stopBrowsers().finally(() => process.exit(128 + os.constants.signals[signal]));
  });

/// The content server on loopback with the page and a content folder; resolves to its address. A port
/// may be given to start it again where a page knew it.
async function startServer(root, site = env.site, port = 0) {
  if (!port) port = await freePort();
  // Its errors come through a pipe of ours, never ctest's own, so an orphan could not hold ctest.
  const child = spawn(env.server, ['--root', root, '--site', site, '--port', String(port)],
                      { stdio: ['ignore', 'pipe', 'pipe'] });
  servers.add(child);
  child.on('exit', () => servers.delete(child));
  child.stderr.on('data', (d) => process.stderr.write(d));
  const log = [];
  await new Promise((resolve, reject) => {
    child.stdout.on('data', (d) => {
      log.push(...d.toString().split('\n').filter(Boolean));
      if (d.toString().includes('serving')) resolve();
    });
    child.on('exit', (code) => reject(new Error('content server exited with ' + code)));
  });
  const stopped = new Promise((r) => child.once('exit', r));
  return { url: 'http://127.0.0.1:' + port, port, pid: child.pid, log, stop: () => child.kill(),
           async stopAndWait() { child.kill(); await stopped; } };
}

async function launch(profile, extraArgs = []) {
  const puppeteer = require('puppeteer-core');
  const executablePath = findChromium();
  if (!executablePath) skip('no Chromium on PATH (scripts/install-deps installs it)');
  const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--use-gl=angle',
                '--ignore-gpu-blocklist', '--disable-background-networking', '--disable-component-update',
                '--disable-sync', '--no-first-run', '--user-data-dir=' + profile,
                '--autoplay-policy=no-user-gesture-required'];
  args.push(...extraArgs);
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // Chromium refuses root otherwise
  // The signals are ours to handle (above): the folders may go only once the browser has.
  const browser = await puppeteer.launch({ executablePath, headless: true, args, defaultViewport: null,
                                           protocolTimeout: 240000, handleSIGINT: false, handleSIGTERM: false,
                                           handleSIGHUP: false });
  browsers.add(browser);
  browser.once('disconnected', () => browsers.delete(browser));
  return browser;
}

/// A page in the phone viewport whose console lines are collected.
async function openPage(browser) {
  const page = await browser.newPage();
  await page.setViewport(phone);
  const lines = [];
  const start = Date.now();
  page.on('console', (m) => {
    lines.push({ at: Date.now(), text: m.text() });
    if (process.env.HUNT_WEB_ECHO) console.log('[page ' + ((Date.now() - start) / 1000).toFixed(1) + 's] ' + m.text());
  });
  page.on('pageerror', (e) => lines.push({ at: Date.now(), text: 'pageerror: ' + e.message }));
  const cdp = await page.createCDPSession();
  return {
    page, lines, cdp,
    /// Resolves to the first console line (from index `from`) matching `re`.
    async waitFor(re, timeoutMs = 120000, from = 0) {
      const until = Date.now() + timeoutMs;
      for (;;) {
        const hit = lines.slice(from).find((l) => re.test(l.text));
        if (hit) return hit;
        const failed = lines.find((l) => /pageerror|Aborted|RuntimeError/.test(l.text));
        if (failed) throw new Error('the page failed: ' + failed.text);
        if (Date.now() > until) throw new Error('timed out waiting for ' + re + '; console:\n' + lines.map((l) => l.text).join('\n'));
        await sleep(100);
      }
    },
    output() { return lines.map((l) => l.text); },
    /// Real touches: `points` are [{x, y, id}] in CSS pixels from the top-left corner.
    touch(type, points) {
      return cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id || 0 })) });
    },
    async tap(p) {
      await this.touch('touchStart', [p]);
      await sleep(120);
      await this.touch('touchEnd', []);
      await sleep(120);
    },
  };
}

function sleep(ms) { return new Promise((r) => setTimeout(r, ms)); }

/// Runs the native game headless with a script at the phone's pixel size; returns what it printed.
function runNative(script, args = []) {
  const dataDir = tempDir('native') + '/';
  const size = phone.width * phone.deviceScaleFactor + 'x' + phone.height * phone.deviceScaleFactor;
  try {
    const r = spawnSync(env.binary, ['--headless', '--data-dir', dataDir, '--size', size, '--script', '-', ...args],
                        { input: script, encoding: 'utf8' });
    if (r.status !== 0) throw new Error('the native game failed (' + r.status + '):\n' + r.stdout + r.stderr);
    return r.stdout;
  } finally {
    fs.rmSync(dataDir, { recursive: true, force: true });
  }
}

/// Where the native game would tap each named object, in CSS pixels of the phone viewport: the layout
/// code is the same in both builds.
function tapPoints(preamble, names, args) {
  const out = runNative(preamble + 'frames 3\n' + names.map((n) => 'print tap ' + n + '\n').join(''), args);
  const points = {};
  for (const n of names) {
    const m = out.match(new RegExp('^' + n + '=(\\d+),(\\d+)$', 'm'));
    if (!m) throw new Error('no tap point for ' + n + ' in:\n' + out);
    points[n] = { x: Number(m[1]) / phone.deviceScaleFactor, y: Number(m[2]) / phone.deviceScaleFactor };
  }
  return points;
}

/// Page address with the game's flags.
function gameUrl(base, params = {}) {
  const q = new URLSearchParams();
  q.set('verbose', '1');
  q.set('windowed', '1');
  for (const [k, v] of Object.entries(params)) for (const one of [].concat(v)) q.append(k, one);
  return base + '/?' + q.toString();
}

function scriptUrl(text) { return 'data:text/plain;charset=utf-8,' + encodeURIComponent(text); }

/// Screenshot statistics, computed in the page from the PNG: for each named region [x0, y0, x1, y1]
/// (fractions of the width and height) the share of pixels passing each colour test, and the mean colour.
async function regions(t, file, boxes) {
  const png = await t.page.screenshot({ path: file, type: 'png' });
  return t.page.evaluate(async (data, boxes) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const out = {};
    for (const [name, b] of Object.entries(boxes)) {
      const x0 = Math.floor(b[0] * c.width), y0 = Math.floor(b[1] * c.height);
      const w = Math.max(1, Math.floor((b[2] - b[0]) * c.width)), h = Math.max(1, Math.floor((b[3] - b[1]) * c.height));
      const px = g.getImageData(x0, y0, w, h).data;
      let n = 0, red = 0, green = 0, white = 0, r = 0, gg = 0, bb = 0;
      const colours = new Set();
      for (let i = 0; i < px.length; i += 4) {
        const R = px[i], G = px[i + 1], B = px[i + 2];
        n++; r += R; gg += G; bb += B;
        if (R > G + 40 && R > B + 40) red++;
        if (G > R + 20 && G > B + 20) green++;
        if (R > 200 && G > 200 && B > 200) white++;
        colours.add((R >> 3) << 10 | (G >> 3) << 5 | (B >> 3));
      }
      out[name] = { red: red / n, green: green / n, white: white / n, mean: [r / n, gg / n, bb / n], colours: colours.size };
    }
    return out;
  }, Buffer.from(png).toString('base64'), boxes);
}

/// Runs one test body with a browser (given `browserArgs` besides the usual) and a server; failures
/// exit 1, a missing web build 77.
function run(name, body, browserArgs = []) {
  (async () => {
    const why = unavailable();
    if (why) skip(why);
    if (!fs.existsSync(path.join(env.site, 'hunt.wasm'))) throw new Error('no web build in ' + env.site + ' (scripts/web/build)');
    const root = tempDir('root'), profile = tempDir('profile');
    const keepShots = !!process.env.HUNT_WEB_SHOTS;  // screenshots stay only where asked for
    if (!keepShots) process.env.HUNT_WEB_SHOTS = tempDir('shots');
    let server = null, browser = null;
    try {
      server = await startServer(root);
      browser = await launch(profile, browserArgs);
      await body({ browser, server, root });
      console.log('PASSED: ' + name);
    } finally {
      if (browser) await browser.close().catch(() => {});
      if (server) server.stop();
    }
  })().catch((e) => {
    console.log('FAILED: ' + name + ': ' + (e && e.stack || e));
    process.exit(1);
  });
}

function check(condition, message) { if (!condition) throw new Error(message); }

module.exports = { run, openPage, gameUrl, scriptUrl, regions, tapPoints, runNative, sleep, check, tempDir, phone, env,
                   startServer, launch, findChromium };
