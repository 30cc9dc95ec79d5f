// Screenshots of the game as an installed app opens it: Chromium's app window (no tabs, no address
// bar, full screen after the first touch) on an X screen of a phone's size held sideways, 915 x 412
// CSS pixels at 2.625 device pixels each. Each shot is taken twice: the page as Chromium draws it, and
// the whole X screen (so the window's lack of browser frame shows). Not a test: nothing is asserted.
//   HUNT_WEB_SHOTS=DIR node tests/web/app_window_shots.js   (HUNT_BINARY, HUNT_CONTENT_SERVER as for the
//   tests; needs Xvfb)
'use strict';
const h = require('./harness');
const { spawn } = require('child_process');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const phone = { width: 915, height: 412, deviceScaleFactor: 2.625 };
const screen = { width: Math.round(phone.width * phone.deviceScaleFactor), height: Math.round(phone.height * phone.deviceScaleFactor) };
const returning = 'set pref int PheliDafa 2\nset pref int total_cash 5000\nset pref string "MK 11_status" purchased\n' +
                  'set pref string current_rifle "MK 11"\nset pref string CurrentSeries rifle\nset pref int CurrentRifleLevel 3\n';

/// An X server of the phone's size whose screen is also a file (-fbdir), read for the whole-screen shots.
function startXvfb(dir) {
  return new Promise((resolve, reject) => {
    const x = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', screen.width + 'x' + screen.height + 'x24', '-fbdir', dir,
                             '-nolisten', 'tcp'], { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
    let text = '';
    x.stdio[3].on('data', (d) => {
      text += d.toString();
      if (text.includes('\n')) resolve({ display: ':' + text.trim(), stop: () => x.kill() });
    });
    x.on('exit', (code) => reject(new Error('Xvfb exited with ' + code)));
  });
}

/// The X screen as a PNG: Xvfb keeps it as an XWD image (32 bits a pixel, blue first).
function screenPng(dir) {
  const xwd = fs.readFileSync(path.join(dir, 'Xvfb_screen0'));
  const field = (i) => xwd.readUInt32BE(i * 4);
  const headerSize = field(0), width = field(4), height = field(5), bytesPerLine = field(12), colours = field(19);
  const start = headerSize + colours * 12;
  const rows = Buffer.alloc((width * 3 + 1) * height);
  for (let y = 0; y < height; ++y) {
    const out = y * (width * 3 + 1) + 1;
    for (let x = 0; x < width; ++x) {
      const at = start + y * bytesPerLine + x * 4;
      rows[out + x * 3] = xwd[at + 2];
      rows[out + x * 3 + 1] = xwd[at + 1];
      rows[out + x * 3 + 2] = xwd[at];
    }
  }
  const chunk = (type, data) => {
    const length = Buffer.alloc(4);
    length.writeUInt32BE(data.length);
    const body = Buffer.concat([Buffer.from(type), data]);
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(zlib.crc32(body));
    return Buffer.concat([length, body, crc]);
  };
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(width, 0);
  ihdr.writeUInt32BE(height, 4);
  ihdr[8] = 8;  // bits per channel
  ihdr[9] = 2;  // RGB
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', ihdr),
                        chunk('IDAT', zlib.deflateSync(rows)), chunk('IEND', Buffer.alloc(0))]);
}

(async () => {
  const dir = process.env.HUNT_WEB_SHOTS || h.tempDir('app-shots');
  const fb = h.tempDir('fb');
  const x = await startXvfb(fb);
  const server = await h.startServer(h.tempDir('root'));
  const puppeteer = require('puppeteer-core');
  const url = (params) => server.url + '/?' + new URLSearchParams({ verbose: '1', ...params }).toString();
  const args = ['--app=' + url({ script: h.scriptUrl(returning + 'print scene\n') }), '--window-position=0,0',
                '--window-size=' + phone.width + ',' + phone.height, '--force-device-scale-factor=' + phone.deviceScaleFactor,
                '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ozone-platform=x11', '--touch-events=enabled',
                '--no-first-run', '--disable-background-networking', '--disable-sync', '--user-data-dir=' + h.tempDir('profile'),
                '--autoplay-policy=no-user-gesture-required'];
  // Root needs --no-sandbox, and --test-type keeps the warning bar about it off the shots.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox', '--test-type');
  const browser = await puppeteer.launch({ executablePath: h.findChromium(), headless: false,
                                           defaultViewport: null, ignoreDefaultArgs: ['--enable-automation'], args,
                                           env: { ...process.env, DISPLAY: x.display } });
  const figures = { screen, phone };
  try {
    // The app window is the page the browser opened with.
    const target = await browser.waitForTarget((t) => t.type() === 'page' && t.url().startsWith(server.url));
    const page = await target.page();
    const lines = [];
    page.on('console', (m) => lines.push(m.text()));
    const until = async (re, timeoutMs = 120000) => {
      const end = Date.now() + timeoutMs;
      for (; Date.now() < end; await h.sleep(100)) if (lines.some((l) => re.test(l))) return;
      throw new Error('timed out waiting for ' + re + ':\n' + lines.join('\n'));
    };
    await until(/^hunt: exit 0$/);
    await page.waitForFunction(() => Module.huntSyncIdle() && navigator.serviceWorker.controller !== null,
                               { timeout: 60000, polling: 200 });
    const cdp = await page.createCDPSession();
    figures.window = await page.evaluate(() => ({
      standalone: matchMedia('(display-mode: standalone)').matches, fullscreen: matchMedia('(display-mode: fullscreen)').matches,
      browserUi: matchMedia('(display-mode: browser)').matches, css: [innerWidth, innerHeight], ratio: devicePixelRatio }));
    figures.installabilityErrors = (await cdp.send('Page.getInstallabilityErrors')).installabilityErrors;
    const tapAt = async (p) => {
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: p.x, y: p.y }] });
      await h.sleep(120);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      await h.sleep(120);
    };
    const shoot = async (name) => {
      await page.screenshot({ path: path.join(dir, 'app-' + name + '.png') });
      fs.writeFileSync(path.join(dir, 'app-' + name + '-screen.png'), screenPng(fb));
    };
    // Each start leaves full screen; a player's first touch (on nothing) takes it again, and the
    // browser's note on leaving it goes after a few seconds.
    const open = async (params, loaded) => {
      lines.length = 0;
      await page.goto(url(params));
      await until(loaded);
      await h.sleep(2000);
      await tapAt({ x: 4, y: phone.height / 2 });
      await h.sleep(5000);
      return page.evaluate(() => ({ fullscreen: !!document.fullscreenElement, css: [innerWidth, innerHeight] }));
    };
    figures.menu = await open({}, /scene 'Main' loaded/);
    await shoot('menu');
    figures.hunt = await open({ scene: 'GamePlay', seed: '3' }, /scene 'GamePlay' loaded/);
    await shoot('hunt');
    // SCOPE where the native game finds it at this size.
    const native = h.runNative(returning + 'wait until scene GamePlay 60\nframes 3\nprint tap Scope\n',
                               ['--scene', 'GamePlay', '--seed', '3', '--size', screen.width + 'x' + screen.height]);
    const m = native.match(/^Scope=(\d+),(\d+)$/m);
    if (!m) throw new Error('no tap point for Scope:\n' + native);
    await tapAt({ x: Number(m[1]) / phone.deviceScaleFactor, y: Number(m[2]) / phone.deviceScaleFactor });
    await h.sleep(2500);
    await shoot('scope');
    console.log(JSON.stringify(figures, null, 2));
    console.log('screenshots in ' + dir);
  } finally {
    await browser.close().catch(() => {});
    server.stop();
    x.stop();
  }
})().catch((e) => {
  console.log('FAILED: app_window_shots: ' + (e && e.stack || e));
  process.exit(1);
});
