// The WebAssembly game in headless Chromium with a phone viewport and real touches.
//   node web_tests.js NAME      (ctest runs each NAME as its own test, label web)
'use strict';
const h = require('./harness');
const { check, sleep } = h;
const fs = require('fs');
const path = require('path');

// A returning player with cash: the tutorial is done.
const returning = 'set pref int PheliDafa 2\nset pref int total_cash 5000\nset pref int curr_xp 10\n' +
                  'set pref string "MK 11_status" purchased\nset pref string current_rifle "MK 11"\n';

/// Loads a page with a setup script whose preference writes reach IndexedDB before it returns.
async function setUp(t, base, script) {
  await t.page.goto(h.gameUrl(base, { script: h.scriptUrl(script + 'print scene\n') }));
  await t.waitFor(/^hunt: exit 0$/);
  await t.page.waitForFunction(() => Module.huntSyncIdle(), { timeout: 30000 });
}

/// The content server's folder: the built-in documents as version 2 of the update, and a catalogue of one other
/// game whose icon is a small PNG the browser draws.
async function serveContent(t, server, root) {
  fs.mkdirSync(path.join(root, 'content'));
  fs.mkdirSync(path.join(root, 'icons'));
  for (const name of ['PlayerLevels', 'RifleLevels', 'ShotgunLevels']) {
    // An update is the built-in document with a version in front of its records.
    const text = fs.readFileSync(path.join(__dirname, '../../src/content/CustomData', name + '.xml'), 'utf8');
    fs.writeFileSync(path.join(root, 'content', name + '.xml'), text.replace('<' + name + '>', '<' + name + '><Version>2</Version>'));
  }
  await t.page.setContent('<body style="margin:0;background:#c33"></body>');
  fs.writeFileSync(path.join(root, 'icons/a.png'), await t.page.screenshot({ clip: { x: 0, y: 0, width: 64, height: 64 } }));
  fs.writeFileSync(path.join(root, 'catalogue.xml'),
    '<MoreGames><Game><bundleid>com.other.one</bundleid><GameIcon>' + server.url + '/icons/a.png</GameIcon>' +
    '<PlayStoreLink>https://store.example/com.other.one</PlayStoreLink><GameName>Fishing Trip</GameName></Game></MoreGames>');
}

/// Tap points along a path of taps, as the native game finds them at each step.
function tapPath(preamble, steps, args) {
  const script = preamble + 'frames 3\n' + steps.map((s) => 'print tap ' + s + '\ntap ' + s + '\nframes 30\n').join('');
  const out = h.runNative(script, args);
  return steps.map((s) => {
    const m = out.match(new RegExp('^' + s + '=(\\d+),(\\d+)$', 'm'));
    if (!m) throw new Error('no tap point for ' + s + ' in:\n' + out);
    return { name: s, x: Number(m[1]) / h.phone.deviceScaleFactor, y: Number(m[2]) / h.phone.deviceScaleFactor };
  });
}

function differs(a, b) {
  return Math.abs(a.mean[0] - b.mean[0]) + Math.abs(a.mean[1] - b.mean[1]) + Math.abs(a.mean[2] - b.mean[2]);
}

const tests = {
  // A fresh page shows the splash, then goes straight into the first-run tutorial hunt, whose panels
  // touches step through; the hunting ground and the HUD are on screen.
  async fresh_page_splash_then_tutorial_hunt({ browser, server, root }) {
    const t = await h.openPage(browser);
    await serveContent(t, server, root);
    await t.page.goto(h.gameUrl(server.url));
    const first = await t.waitFor(/scene '.*' loaded/);
    check(!/GamePlay|Main/.test(first.text), 'the first scene is the splash: ' + first.text);
    await t.waitFor(/scene 'GamePlay' loaded/);
    await sleep(3000);
    const boxes = {
      fire: [0.86, 0.72, 0.95, 0.95], step: [0.25, 0.36, 0.75, 0.46], ground: [0.2, 0.55, 0.7, 0.8],
      timer: [0.44, 0.04, 0.56, 0.14], screen: [0, 0, 1, 1],
    };
    const before = await h.regions(t, process.env.HUNT_WEB_SHOTS + '/tutorial.png', boxes);
    check(before.fire.red > 0.4, 'the red FIRE button bottom right: ' + JSON.stringify(before.fire));
    check(before.step.white > 0.03 && before.step.white < 0.5, 'the white tutorial text: ' + JSON.stringify(before.step));
    check(before.timer.colours > 3, 'the hunt clock at the top: ' + JSON.stringify(before.timer));
    check(before.ground.colours > 30, 'a landscape, not a flat colour: ' + JSON.stringify(before.ground));
    // The Next button of each tutorial panel, where the native game finds it.
    const points = h.runNative('wait 3\nprint tap Next\n', ['--scene', 'Main']).match(/^Next=(\d+),(\d+)$/m);
    check(points, 'the native tutorial has a Next button');
    const p = { x: Number(points[1]) / 2, y: Number(points[2]) / 2 };
    // The content update and the catalogue (with its icon) came from the page's server.
    for (const file of ['/content/PlayerLevels.xml', '/content/RifleLevels.xml', '/catalogue.xml', '/icons/a.png'])
      check(server.log.includes('GET ' + file + ' -> 200'), file + ' was fetched: ' + server.log.join('\n'));
    const failed = t.output().filter((l) => (/content update of .* failed|catalogue/i.test(l) && /fail/i.test(l)) ||
                                            /HTTP request for \S*\/icons\/\S* failed/.test(l));
    check(failed.length === 0, 'no download failed and the icon decoded: ' + failed.join('\n'));
    let last = before.step;
    for (let i = 0; i < 2; ++i) {
      await t.tap(p);
      await sleep(1500);
      const now = await h.regions(t, process.env.HUNT_WEB_SHOTS + '/tutorial-' + (i + 1) + '.png', { step: boxes.step });
      check(differs(now.step, last) > 0.5 || Math.abs(now.step.white - last.white) > 0.005,
            'tap ' + (i + 1) + ' moved the tutorial on: ' + JSON.stringify([last, now.step]));
      last = now.step;
    }
  },

  // A returning player: taps reach the records and the series panels, the back gesture offers the
  // exit dialog, and a gun bought with cash is still bought after a reload (IndexedDB).
  async returning_player_menus_and_a_bought_gun_survive_a_reload({ browser, server }) {
    const t = await h.openPage(browser);
    await setUp(t, server.url, returning);
    const from = t.lines.length;
    await t.page.goto(h.gameUrl(server.url));
    await t.waitFor(/scene 'Main' loaded/, 120000, from);
    await sleep(2000);
    const all = { screen: [0, 0, 1, 1] };
    const menu = await h.regions(t, process.env.HUNT_WEB_SHOTS + '/menu.png', all);
    const steps = ['leaderboard', 'back', 'play_to_levels', 'snow', 'mission_btns', 'AssaultSeriesBtn', 'equipBtn', 'buyBtn'];
    const opens = ['leaderboard', 'back', 'play_to_levels', 'mission_btns', 'equipBtn'];
    const path = tapPath(returning, steps, ['--scene', 'Main']);
    let previous = menu.screen;
    for (const step of path) {
      const mark = t.lines.length;
      await t.tap(step);
      if (step.name === 'leaderboard') await t.waitFor(/scene 'Records' loaded/, 60000, mark);
      if (step.name === 'back') await t.waitFor(/scene 'Main' loaded/, 60000, mark);
      await sleep(1500);
      const now = await h.regions(t, process.env.HUNT_WEB_SHOTS + '/step-' + step.name + '.png', all);
      // These open a panel or a scene (the others choose within one).
      if (opens.includes(step.name)) check(differs(now.screen, previous) > 0.3, step.name + ' changed the screen');
      previous = now.screen;
    }
    // The back gesture: the menu offers to quit, over a dimmed menu.
    await t.page.evaluate(() => history.back());
    await sleep(1500);
    const dialog = await h.regions(t, process.env.HUNT_WEB_SHOTS + '/back.png', all);
    check(differs(dialog.screen, previous) > 0.3, 'the back gesture opened the exit dialog');
    await t.page.waitForFunction(() => Module.huntSyncIdle(), { timeout: 30000 });

    const mark = t.lines.length;
    await t.page.goto(h.gameUrl(server.url, { script: h.scriptUrl('print pref "AK 47_status"\nprint pref total_cash\n') }));
    await t.waitFor(/^hunt: exit/, 120000, mark);
    const out = t.output().slice(mark);
    check(out.includes('AK 47_status=purchased'), 'the bought gun stayed bought: ' + out.join('\n'));
    check(out.includes('total_cash=3800'), 'its price stayed paid: ' + out.join('\n'));
  },

  // EXPORT PROGRESS downloads the whole store; IMPORT PROGRESS opens the browser's file chooser, and the
  // file chosen is checked before anything changes: a bad one is refused and leaves the store, a good
  // one replaces it whole, and what it brought is stored for the next start.
  async progress_is_downloaded_and_an_upload_replaces_it_after_its_check({ browser, server }) {
    const t = await h.openPage(browser);
    await setUp(t, server.url, returning + 'set pref string spent_later x\n');
    const downloads = h.tempDir('downloads');
    const session = await browser.target().createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    const [settings, gamePage, exportButton, importButton] =
      tapPath(returning, ['settings', 'GamePageTab', 'exportProgress', 'importProgress'], ['--scene', 'Main']);
    let mark = t.lines.length;
    await t.page.goto(h.gameUrl(server.url));
    await t.waitFor(/scene 'Main' loaded/, 120000, mark);
    await sleep(1500);
    await t.tap(settings);
    await sleep(1000);
    await t.tap(gamePage);
    await sleep(500);
    await t.tap(exportButton);
    const file = path.join(downloads, 'progress-export.txt');
    for (let i = 0; i < 100 && !fs.existsSync(file); ++i) await sleep(100);
    check(fs.existsSync(file), 'the export was downloaded: ' + fs.readdirSync(downloads).join(', '));
    const exported = fs.readFileSync(file, 'utf8');
    check(exported.startsWith('hunt-progress\t1\n') && exported.includes('int\ttotal_cash\t5000\n') &&
          exported.includes('string\tspent_later\tx\n'), 'the whole store: ' + exported);

    const upload = async (text, said) => {
      const chosen = path.join(h.tempDir('upload'), 'my progress.txt');
      fs.writeFileSync(chosen, text);
      const at = t.lines.length;
      const [chooser] = await Promise.all([t.page.waitForFileChooser({ timeout: 30000 }), t.tap(importButton)]);
      await chooser.accept([chosen]);
      return (await t.waitFor(said, 30000, at)).text;
    };
    const changed = exported.replace('int\ttotal_cash\t5000\n', 'int\ttotal_cash\t777\n').replace('string\tspent_later\tx\n', '');
    const refused = await upload(changed.replace('int\ttotal_cash\t777', 'int\ttotal_cash\tlots'), /progress: Not imported/);
    check(/line \d+/.test(refused), 'the refusal names the line: ' + refused);
    await upload(changed, /progress: Progress imported/);
    await t.waitFor(/scene 'Main' loaded/, 30000, mark + 1);
    await t.page.waitForFunction(() => Module.huntSyncIdle(), { timeout: 30000 });

    mark = t.lines.length;
    await t.page.goto(h.gameUrl(server.url, { script: h.scriptUrl('print pref total_cash\nprint pref spent_later\n') }));
    await t.waitFor(/^hunt: exit/, 120000, mark);
    const out = t.output().slice(mark);
    check(out.includes('total_cash=777'), 'the upload was imported and stored: ' + out.join('\n'));
    check(!out.includes('spent_later=x'), 'and replaced the store whole: ' + out.join('\n'));
  },

  // Two tabs on one address: the second says the game is open elsewhere and plays nothing (it would
  // write values loaded before the first tab's purchases); once the first is closed it starts on what
  // the first stored.
  async a_second_tab_waits_while_the_game_is_open_in_another({ browser, server }) {
    const first = await h.openPage(browser);
    await setUp(first, server.url, returning + 'set pref int total_cash 4321\n');
    const second = await h.openPage(browser);
    await second.page.goto(h.gameUrl(server.url, { script: h.scriptUrl('print pref total_cash\n') }));
    await second.waitFor(/open in another tab/, 30000);
    await sleep(2000);
    const early = second.output().filter((l) => /scene '.*' loaded|total_cash=|^hunt: exit/.test(l));
    check(early.length === 0, 'the second tab played: ' + early.join('\n'));
    const status = await second.page.$eval('#status', (e) => e.textContent);
    check(/another tab/.test(status), 'the second tab does not say why it waits: ' + status);
    await first.page.close();
    await second.waitFor(/^hunt: exit 0$/, 120000);
    check(second.output().includes('total_cash=4321'), 'not what the first tab stored: ' + second.output().join('\n'));
  },

  // Two fingers at once: one drags on the look area while the other holds FIRE.
  async two_fingers_look_and_fire_together({ browser, server }) {
    const t = await h.openPage(browser);
    await setUp(t, server.url, returning + 'set pref string CurrentSeries rifle\nset pref int CurrentRifleLevel 3\n');
    const from = t.lines.length;
    await t.page.goto(h.gameUrl(server.url, { scene: 'GamePlay', seed: '3' }));
    await t.waitFor(/scene 'GamePlay' loaded/, 120000, from);
    await sleep(4000);
    const boxes = { view: [0.1, 0.2, 0.6, 0.7], fire: [0.86, 0.72, 0.95, 0.95] };
    const a = await h.regions(t, process.env.HUNT_WEB_SHOTS + '/hunt.png', boxes);
    await sleep(500);
    const still = await h.regions(t, process.env.HUNT_WEB_SHOTS + '/hunt-still.png', boxes);
    const fire = { x: 0.905 * h.phone.width, y: 0.835 * h.phone.height, id: 2 };
    const look = { x: 0.3 * h.phone.width, y: 0.5 * h.phone.height, id: 1 };
    await t.touch('touchStart', [look]);
    await t.touch('touchStart', [look, fire]);
    for (let i = 1; i <= 20; ++i) {
      await t.touch('touchMove', [{ ...look, x: look.x + i * 12 }, fire]);
      await sleep(50);
    }
    const held = await h.regions(t, process.env.HUNT_WEB_SHOTS + '/hunt-look-fire.png', boxes);
    await t.touch('touchEnd', []);
    await sleep(500);
    const after = await h.regions(t, process.env.HUNT_WEB_SHOTS + '/hunt-after.png', boxes);
    const moved = differs(after.view, a.view), idle = differs(still.view, a.view);
    check(moved > 3 * idle + 2, 'the drag turned the view: ' + moved + ' against ' + idle + ' standing still');
    check(differs(held.fire, a.fire) > 3, 'FIRE was held down by the second finger: ' + JSON.stringify([a.fire, held.fire]));
    check(differs(after.fire, a.fire) < differs(held.fire, a.fire), 'FIRE was let go');
  },

  // Turned upright mid-hunt, the page asks for the phone to be turned and the hunt holds under it: the
  // clock stands still, and turned back the hunt waits in its pause menu.
  async the_hunt_holds_while_the_page_asks_to_turn_the_phone({ browser, server }) {
    const t = await h.openPage(browser);
    await setUp(t, server.url, returning + 'set pref string CurrentSeries rifle\nset pref int CurrentRifleLevel 3\n');
    const from = t.lines.length;
    const script = 'wait until scene GamePlay 120\nwait 2\nprint text GameTimerTxt\nwait 4\nprint text GameTimerTxt\n' +
                   'print text pausedTxt\n';
    await t.page.goto(h.gameUrl(server.url, { scene: 'GamePlay', seed: '3', script: h.scriptUrl(script) }));
    const before = await t.waitFor(/^GameTimerTxt=/, 120000, from);
    await t.page.setViewport({ ...h.phone, width: h.phone.height, height: h.phone.width, isLandscape: false });
    const shown = await t.page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none');
    check(shown, 'the page asks to turn the phone');
    await sleep(5000);
    const upright = t.lines.slice(from).filter((l) => /^GameTimerTxt=/.test(l.text)).length;
    await t.page.setViewport(h.phone);
    await t.waitFor(/^hunt: exit/, 120000, from);
    const out = t.output().slice(from);
    const clocks = out.filter((l) => /^GameTimerTxt=/.test(l)).map((l) => {
      const m = l.match(/=(\d+):(\d+)$/);
      return Number(m[1]) * 60 + Number(m[2]);
    });
    check(upright === 1, 'the script stood still while upright: ' + out.join('\n'));
    check(clocks.length === 2 && clocks[0] - clocks[1] <= 1,
          'the clock stood still upright (' + before.text + ' then ' + out.join(' | ') + ')');
    check(out.includes('pausedTxt=Paused'), 'the hunt came back in its pause menu: ' + out.join('\n'));
  },

  // The native scenario scripts print the same values in the browser.
  async scenario_scripts_print_what_they_print_natively({ browser, server }) {
    const scripts = [
      ['--scene', 'Demo', 'print scene\ntap next\nframes 2\nprint pref demo_taps\ntap Back\nprint pref nothing\nprint count MainCamera\n'],
      ['--scene', 'Main', returning + 'frames 2\ntap play_to_levels\ntap snow\nprint text temperatureText\n' +
        'tap mission_btns\ntap AssaultSeriesBtn\ntap equipBtn\nprint text CurrentGunName\ntap buyBtn\n' +
        'print pref total_cash\nprint text buyLabel\ntap buyBtn\nprint pref current_shotgun\n' +
        'tap GotoLevelSelection\ntap PlayGameBtn\nframes 1\nprint pref CurrentSeason\nprint pref CurrentSeries\n' +
        'print pref CashReward\nwait 2.5\nprint scene\nprint pref "AK 47_status"\n'],
    ];
    for (const [flag, scene, script] of scripts) {
      const native = h.runNative(script, [flag, scene]).split('\n').filter((l) => /^[^ ]+=/.test(l));
      const t = await h.openPage(browser);
      await t.page.goto(h.gameUrl(server.url, { scene, script: h.scriptUrl(script) }));
      await t.waitFor(/^hunt: exit/);
      const web = t.output().filter((l) => /^[^ \[]+=/.test(l));
      check(native.length > 3, 'the native run printed values: ' + native.join('\n'));
      check(JSON.stringify(web) === JSON.stringify(native),
            scene + ': browser printed\n' + web.join('\n') + '\nnative printed\n' + native.join('\n'));
      check(t.output().includes('hunt: exit 0'), 'the script ran without errors');
      await t.page.close();
    }
  },

  // A download the game gives up while it is still running (here: the game ends while a server holds
  // the answer back) is aborted in the browser too, so no late answer writes into freed memory.
  async a_download_given_up_in_flight_is_aborted_in_the_browser({ browser, server }) {
    const net = require('net');
    const held = [];
    let closed = 0;
    const slow = net.createServer((socket) => {
      // Only connections that carried a request (the browser may open one ahead of need).
      socket.once('data', () => {
        held.push(socket);
        socket.on('close', () => ++closed);
      });
      socket.on('error', () => {});
    });
    await new Promise((r) => slow.listen(0, '127.0.0.1', r));
    try {
      const t = await h.openPage(browser);
      const catalogue = 'promo.catalogue_url=http://127.0.0.1:' + slow.address().port + '/held.xml';
      await t.page.goto(h.gameUrl(server.url, { setting: catalogue,
                                                script: h.scriptUrl(returning + 'wait until scene Main 60\nwait 1\n') }));
      await t.waitFor(/^hunt: exit 0$/);
      check(held.length > 0, 'the catalogue was asked for');
      for (let i = 0; i < 50 && closed < held.length; ++i) await sleep(100);
      check(closed === held.length, closed + ' of ' + held.length + ' held downloads were aborted');
      await sleep(1000);
      check(!t.output().some((l) => /RuntimeError|Aborted/.test(l)), 'nothing failed:\n' + t.output().join('\n'));
    } finally {
      for (const socket of held) socket.destroy();
      slow.close();
    }
  },

  // The whole game as a new player plays it, through the script the window test plays too: the first
  // run and its tutorial, the menu, a gun bought, three hunts won and one lost with the bullet camera
  // on, a daily task claimed; then a reload that finds it all kept. Each step's screenshot is kept.
  // The script of the window's full loop (tests/window/test_full_loop.cpp), played in the browser.
  async full_loop_from_the_first_run_to_a_reload({ browser, server, root }) {
    // The content update: the built-in documents, with the assault series' level 1 short on time.
    fs.mkdirSync(path.join(root, 'content'));
    for (const name of ['PlayerLevels', 'RifleLevels', 'ShotgunLevels']) {
      let text = fs.readFileSync(path.join(__dirname, '../../src/content/CustomData', name + '.xml'), 'utf8');
      if (name === 'ShotgunLevels') text = text.replace('<time>120</time>', '<time>12</time>');
      fs.writeFileSync(path.join(root, 'content', name + '.xml'), text.replace('<' + name + '>', '<' + name + '><Version>2</Version>'));
    }
    const script = (name) => fs.readFileSync(path.join(__dirname, '../support', name), 'utf8').replace(/SHOTS\//g, '/tmp/');
    // The game writes its screenshots into its own file system; they are copied out when it ends.
    const keep = async (t, text) => {
      for (const m of text.matchAll(/^screenshot \/tmp\/(\S+)$/gm)) {
        const data = await t.page.evaluate((file) => {
          try {
            const bytes = Module.FS.readFile(file);
            let s = '';
            for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
            return btoa(s);
          } catch (e) { return null; }
        }, '/tmp/' + m[1]);
        check(data, 'the screenshot ' + m[1] + ' was taken');
        fs.writeFileSync(path.join(process.env.HUNT_WEB_SHOTS, 'loop-' + m[1]), Buffer.from(data, 'base64'));
      }
    };
    const value = (out, key) => { const l = out.filter((x) => x.startsWith(key + '=')).pop(); return l ? l.slice(key.length + 1) : '<missing>'; };
    const count = (out, line) => out.filter((x) => x === line).length;

    const t = await h.openPage(browser);
    const loop = script('full_loop.txt');
    await t.page.goto(h.gameUrl(server.url, { script: h.scriptUrl(loop), setting: 'ads.mediation=none' }));
    await t.waitFor(/^hunt: exit/, 1200000);
    await keep(t, loop);
    const out = t.output();
    const all = out.join('\n');
    check(value(out, 'PheliDafa') === '1', 'the tutorial panels were gone through:\n' + all);
    check(value(out, 'BulletCamera') !== 'False', 'the bullet camera is on (as it starts)');
    check(value(out, 'AK 47_status') === 'purchased' && value(out, 'current_shotgun') === 'AK 47', 'the AK 47 was bought');
    check(count(out, 'GameStatus=GameUp') === 2, 'hunts two and three were won:\n' + all);
    check(count(out, 'GameStatus=GameOver') === 1, 'the assault hunt was lost:\n' + all);
    check(value(out, 'CurrentRifleLevel') === '4', 'three rifle levels won:\n' + all);
    check(value(out, 'kill_target_Taskday_1') === 'Claimed', 'the daily task was claimed:\n' + all);
    await t.page.waitForFunction(() => Module.huntSyncIdle(), { timeout: 30000 });

    const mark = t.lines.length;
    const restart = script('full_loop_restart.txt');
    await t.page.goto(h.gameUrl(server.url, { script: h.scriptUrl(restart), setting: 'ads.mediation=none' }));
    await t.waitFor(/^hunt: exit/, 300000, mark);
    await keep(t, restart);
    const again = t.output().slice(mark);
    check(value(again, 'scene') === 'Main' && value(again, 'PheliDafa') === '2', 'the restart opens the menu:\n' + again.join('\n'));
    check(value(again, 'AK 47_status') === 'purchased' && value(again, 'CurrentRifleLevel') === '4', 'progress kept');
    check(value(again, 'total_cash') === value(out, 'total_cash'), 'the wallet kept: ' + value(again, 'total_cash'));
  },

  // A test that fails, or that ctest stops at its time limit, takes its content server with it (one left
  // running would hold ctest's output open and hang the whole run) and removes its folders.
  async a_failed_or_stopped_test_leaves_no_server_or_folder_behind() {
    const { spawn } = require('child_process');
    const alive = (pid) => { try { process.kill(pid, 0); return true; } catch (e) { return false; } };
    for (const [inner, signal, status] of [['_fails_while_serving', null, 1], ['_waits_while_serving', 'SIGTERM', 143]]) {
      const pidFile = path.join(h.tempDir('pid'), 'server'), tmp = h.tempDir('inner');
      const child = spawn(process.execPath, [__filename, inner],
                          { env: { ...process.env, HUNT_WEB_PID_FILE: pidFile, TMPDIR: tmp } });
      let out = '';
      child.stdout.on('data', (d) => { out += d; });
      child.stderr.on('data', (d) => { out += d; });
      while (!fs.existsSync(pidFile) && child.exitCode === null) await sleep(100);
      if (signal) child.kill(signal);
      const code = child.exitCode !== null ? child.exitCode : await new Promise((r) => child.on('exit', r));
      check(code === status, inner + ' ended with ' + code + ', not ' + status + ':\n' + out);
      const pid = Number(fs.readFileSync(pidFile, 'utf8'));
      for (let i = 0; i < 50 && alive(pid); ++i) await sleep(100);
      check(!alive(pid), inner + ' left its content server ' + pid + ' running');
      const left = fs.readdirSync(tmp).filter((f) => f.startsWith('hunt-web-'));
      check(left.length === 0, inner + ' left its folders behind: ' + left.join(', '));
    }
  },
};

// The inner runs of the test above; not tests of their own. The pid file appears whole.
function writePid(pid) {
  fs.writeFileSync(process.env.HUNT_WEB_PID_FILE + '.part', String(pid));
  fs.renameSync(process.env.HUNT_WEB_PID_FILE + '.part', process.env.HUNT_WEB_PID_FILE);
}
const inner = {
  async _fails_while_serving({ server }) {
    writePid(server.pid);
    throw new Error('failing on purpose');
  },
  async _waits_while_serving({ server }) {
    writePid(server.pid);
    await new Promise(() => {});
  },
};

const name = process.argv[2];
const body = tests[name] || inner[name];
if (!body) {
  console.log('unknown test ' + name + '; known: ' + Object.keys(tests).join(', '));
  process.exit(2);
}
h.run(name, body);
