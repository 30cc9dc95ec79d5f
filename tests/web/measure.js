// Figures for the web build beside the native window, from one run (not a test: nothing is asserted).
//   node tests/web/measure.js    (HUNT_BINARY, HUNT_CONTENT_SERVER as for the tests; DISPLAY for the window)
'use strict';
const h = require('./harness');
const { spawn, spawnSync } = require('child_process');
const fs = require('fs');

const returning = 'set pref int PheliDafa 2\nset pref string CurrentSeries rifle\nset pref int CurrentRifleLevel 3\n' +
                  'set pref string "MK 11_status" purchased\nset pref string current_rifle "MK 11"\n';
const size = h.phone.width * h.phone.deviceScaleFactor + 'x' + h.phone.height * h.phone.deviceScaleFactor;

/// Seconds from starting the native window until it logs the main menu's scene.
function nativeStart(dataDir, server) {
  return new Promise((resolve) => {
    const t0 = process.hrtime.bigint();
    const child = spawn(process.env.HUNT_BINARY, ['--data-dir', dataDir, '--size', size, '--verbose', '--frames', '100000',
      '--setting', 'content.server_url=' + server.url + '/content/', '--setting', 'promo.catalogue_url=' + server.url + '/catalogue.xml']);
    let err = '';
    child.stderr.on('data', (d) => {
      err += d.toString();
      if (/scene 'Main' loaded/.test(err)) {
        resolve(Number(process.hrtime.bigint() - t0) / 1e9);
        child.kill();
      }
    });
  });
}

/// Frames a second of the native window in the hunt: two runs of different lengths, so start-up cancels.
function nativeFps(dataDir) {
  const time = (frames) => {
    const t0 = process.hrtime.bigint();
    spawnSync(process.env.HUNT_BINARY, ['--data-dir', dataDir, '--size', size, '--scene', 'GamePlay', '--seed', '3',
                                        '--frames', String(frames)]);
    return Number(process.hrtime.bigint() - t0) / 1e9;
  };
  const short = time(60), long = time(360);
  return 300 / (long - short);
}

h.run('measure', async ({ browser, server }) => {
  const t = await h.openPage(browser);
  await t.page.goto(h.gameUrl(server.url, { script: h.scriptUrl(returning + 'print scene\n') }));
  await t.waitFor(/^hunt: exit 0$/);
  await t.page.waitForFunction(() => Module.huntSyncIdle());
  const results = {};
  const starts = [];
  for (let i = 0; i < 3; ++i) {
    const mark = t.lines.length;
    const t0 = Date.now();
    await t.page.goto(h.gameUrl(server.url));
    const hit = await t.waitFor(/scene 'Main' loaded/, 120000, mark);
    starts.push((hit.at - t0) / 1000);
  }
  results.webStartToMenuSeconds = starts;
  await t.page.goto(h.gameUrl(server.url, { scene: 'GamePlay', seed: '3' }));
  await t.waitFor(/scene 'GamePlay' loaded/);
  await h.sleep(4000);
  results.webHuntFps = await t.page.evaluate(() => new Promise((resolve) => {
    let n = 0;
    const t0 = performance.now();
    const step = () => { n++; if (performance.now() - t0 < 5000) requestAnimationFrame(step); else resolve(n / ((performance.now() - t0) / 1000)); };
    requestAnimationFrame(step);
  }));
  await t.page.screenshot({ path: (process.env.HUNT_WEB_SHOTS || '/tmp') + '/measure-hunt.png' });

  const dataDir = h.tempDir('native-window') + '/';
  spawnSync(process.env.HUNT_BINARY, ['--headless', '--data-dir', dataDir, '--scene', 'Demo', '--script', '-'], { input: returning });
  results.nativeStartToMenuSeconds = [await nativeStart(dataDir, server), await nativeStart(dataDir, server),
                                      await nativeStart(dataDir, server)];
  results.nativeHuntFps = nativeFps(dataDir);
  fs.rmSync(dataDir, { recursive: true, force: true });
  const site = process.env.HUNT_WEB_SITE || require('path').join(__dirname, '../../build/web/site');
  results.wasmBytes = fs.statSync(site + '/hunt.wasm').size;
  results.wasmGzipBytes = fs.statSync(site + '/hunt.wasm.gz').size;
  results.jsBytes = fs.statSync(site + '/hunt.js').size;
  console.log(JSON.stringify(results, null, 2));
});
