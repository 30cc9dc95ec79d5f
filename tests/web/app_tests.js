// The web game as a phone app: installable, starting offline from its service worker, taking a new
// build at the next start, and saying so on a browser that cannot run it.
//   node app_tests.js NAME      (ctest runs each NAME as its own test, label web)
'use strict';
const h = require('./harness');
const { check, sleep } = h;
const fs = require('fs');
const path = require('path');

const returning = 'set pref int PheliDafa 2\nset pref int total_cash 5000\nset pref int curr_xp 10\n' +
                  'set pref string "MK 11_status" purchased\nset pref string current_rifle "MK 11"\n';

/// Resolves once the page is controlled by a service worker whose build cache is complete.
async function controlled(t) {
  await t.page.waitForFunction(async () => {
    if (!navigator.serviceWorker.controller) return false;
    const build = document.querySelector('meta[name=hunt-build]').content;
    return (await caches.keys()).includes('hunt-build-' + build);
  }, { timeout: 60000, polling: 200 });
}

async function buildOf(t) { return t.page.evaluate(() => document.querySelector('meta[name=hunt-build]').content); }

/// A copy of the built site that a test may change.
function copySite() {
  const dir = h.tempDir('site');
  for (const f of fs.readdirSync(h.env.site)) fs.copyFileSync(path.join(h.env.site, f), path.join(dir, f));
  return dir;
}

/// Writes `text` as `file` of the site with its compressed copies gone (the server then sends it plain).
function rewrite(site, file, text) {
  fs.writeFileSync(path.join(site, file), text);
  for (const suffix of ['.br', '.gz']) fs.rmSync(path.join(site, file + suffix), { force: true });
}

const tests = {
  // Loaded once, the game starts again with its server gone: the menu from the stored progress, and a
  // hunt. The content documents fetched while online are kept for it.
  async offline_the_menu_and_a_hunt_start_from_the_service_workers_copy({ browser, server }) {
    const t = await h.openPage(browser);
    await t.page.goto(h.gameUrl(server.url, { script: h.scriptUrl(returning + 'print scene\n') }));
    await t.waitFor(/^hunt: exit 0$/);
    await t.page.waitForFunction(() => Module.huntSyncIdle(), { timeout: 30000 });
    await controlled(t);
    // A start under the worker's control keeps the content it fetched.
    let mark = t.lines.length;
    await t.page.goto(h.gameUrl(server.url));
    await t.waitFor(/scene 'Main' loaded/, 120000, mark);
    const kept = await t.page.evaluate(async () =>
      (await (await caches.open('hunt-content')).keys()).map((r) => new URL(r.url).pathname));
    await server.stopAndWait();

    mark = t.lines.length;
    await t.page.goto(h.gameUrl(server.url, { script: h.scriptUrl('wait until scene Main 60\nprint pref total_cash\nprint scene\n') }));
    await t.waitFor(/^hunt: exit/, 120000, mark);
    const out = t.output().slice(mark);
    check(out.includes('hunt: exit 0'), 'the menu started offline:\n' + out.join('\n'));
    check(out.includes('total_cash=5000') && out.includes('scene=Main'), 'with the stored progress:\n' + out.join('\n'));
    mark = t.lines.length;
    await t.page.goto(h.gameUrl(server.url));
    await t.waitFor(/scene 'Main' loaded/, 120000, mark);
    await sleep(1500);
    const menu = await h.regions(t, process.env.HUNT_WEB_SHOTS + '/offline-menu.png', { screen: [0, 0, 1, 1] });
    check(menu.screen.colours > 50, 'the menu is drawn: ' + JSON.stringify(menu.screen));

    mark = t.lines.length;
    await t.page.goto(h.gameUrl(server.url, { scene: 'GamePlay', seed: '3' }));
    await t.waitFor(/scene 'GamePlay' loaded/, 120000, mark);
    await sleep(3000);
    const hunt = await h.regions(t, process.env.HUNT_WEB_SHOTS + '/offline-hunt.png', { ground: [0.2, 0.55, 0.7, 0.8] });
    check(hunt.ground.colours > 30, 'a landscape, not a flat colour: ' + JSON.stringify(hunt.ground));
    check(!t.output().some((l) => /pageerror|Aborted/.test(l)), 'nothing failed:\n' + t.output().join('\n'));
    for (const file of ['/content/PlayerLevels.xml', '/catalogue.xml'])
      check(kept.some((p) => p.endsWith(file)) || !server.log.includes('GET ' + file + ' -> 200'),
            file + ' was kept once fetched: ' + kept.join(', '));
  },

  // A new build on the server is fetched in the background while the old one plays; the start after
  // that runs the new one, and the old build's cache is gone.
  async a_new_build_is_fetched_in_the_background_and_taken_at_the_next_start({ browser, root }) {
    const site = copySite();
    const server = await h.startServer(root, site);
    try {
      const t = await h.openPage(browser);
      await t.page.goto(h.gameUrl(server.url));
      await t.waitFor(/scene '.*' loaded/);
      await controlled(t);
      const old = await buildOf(t);

      const next = 'f'.repeat(16);
      for (const file of ['index.html', 'sw.js'])
        rewrite(site, file, fs.readFileSync(path.join(site, file), 'utf8').split(old).join(next));
      const fetched = server.log.length;
      let mark = t.lines.length;
      await t.page.goto(h.gameUrl(server.url));
      await t.waitFor(/scene '.*' loaded/, 120000, mark);
      check(await buildOf(t) === old, 'this start still runs the build it had');
      // Its worker takes over once its cache is complete, and removes the old one.
      await t.page.waitForFunction(async (old) => !(await caches.keys()).includes('hunt-build-' + old),
                                   { timeout: 60000, polling: 200 }, old);
      const since = server.log.slice(fetched);
      check(since.includes('GET /sw.js -> 200') && since.includes('GET / -> 200'),
            'the new build was fetched: ' + since.join('\n'));

      mark = t.lines.length;
      await t.page.goto(h.gameUrl(server.url));
      await t.waitFor(/scene '.*' loaded/, 120000, mark);
      check(await buildOf(t) === next, 'the next start runs the new build');
      const builds = await t.page.evaluate(async () => (await caches.keys()).filter((k) => k.startsWith("hunt-build-")));
      check(JSON.stringify(builds) === JSON.stringify(["hunt-build-" + next]), "the old build is removed: " + builds);
    } finally {
      server.stop();
    }
  },

  // Chromium's own check finds nothing missing for installing the game; the page names its manifest,
  // icons, theme colour and description, and the three files of a start come to at most 1.0 MB.
  async the_page_is_installable_and_its_start_is_at_most_one_megabyte({ browser, server }) {
    const t = await h.openPage(browser);
    await t.page.goto(h.gameUrl(server.url));
    await t.waitFor(/scene '.*' loaded/);
    await controlled(t);
    // What the first start took over the wire: each body as the server sent it (the wasm may have
    // come through the worker's download, which the page's entry only revalidated).
    const sizes = await t.page.evaluate(() => {
      const out = { '/': performance.getEntriesByType('navigation')[0].encodedBodySize };
      for (const e of performance.getEntriesByType('resource')) out[new URL(e.name).pathname] = e.encodedBodySize;
      return out;
    });
    const { installabilityErrors } = await t.cdp.send('Page.getInstallabilityErrors');
    check(installabilityErrors.length === 0, 'installable: ' + JSON.stringify(installabilityErrors));
    const manifest = await t.cdp.send('Page.getAppManifest');
    check(manifest.errors.length === 0, 'the manifest parses: ' + JSON.stringify(manifest.errors));
    const parsed = JSON.parse(manifest.data);
    check(parsed.display === 'fullscreen' && parsed.orientation === 'landscape', 'full screen, landscape');
    const purposes = parsed.icons.map((i) => i.sizes + ' ' + (i.purpose || 'any')).sort();
    check(JSON.stringify(purposes) === JSON.stringify(['192x192 any', '512x512 any', '512x512 maskable']),
          'the icons: ' + purposes);
    const page = await t.page.evaluate(() => ({
      theme: document.querySelector('meta[name=theme-color]').content,
      description: document.querySelector('meta[name=description]').content,
      icons: [...document.querySelectorAll('link[rel~=icon], link[rel=apple-touch-icon]')].map((l) => l.href),
    }));
    check(page.theme === parsed.theme_color && page.description.length > 20, 'theme colour and description: ' +
          JSON.stringify(page));
    for (const icon of page.icons) {
      const status = await t.page.evaluate(async (u) => (await fetch(u)).status, icon);
      check(status === 200, icon + ' is there');
    }
    check(!server.log.some((l) => / -> 404$/.test(l)), 'no file is missing: ' + server.log.join('\n'));
    const start = ['/', '/hunt.js', '/hunt.wasm'].map((p) => sizes[p] || 0);
    console.log('transfer: page ' + start[0] + ', script ' + start[1] + ', wasm ' + start[2] + ' bytes');
    check(start.every((n) => n > 0), 'each was downloaded: ' + JSON.stringify(sizes));
    check(start[0] + start[1] + start[2] <= 1000000, 'page, script and wasm over the wire: ' + JSON.stringify(sizes));
  },

  // A notch and the home bar (safe-area insets of 40 CSS pixels at the sides, 20 at the bottom): the
  // menu's and the hunt's controls move in clear of them.
  async the_menu_and_the_hud_keep_clear_of_the_safe_area_insets({ browser, server }) {
    const where = async (insets, scene, names) => {
      const t = await h.openPage(browser);
      if (insets) await t.cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
      const script = returning + 'set pref string CurrentSeries rifle\nset pref int CurrentRifleLevel 3\n' +
                     'wait until scene ' + scene + ' 60\nwait 1\n' + names.map((n) => 'print tap ' + n + '\n').join('');
      // MORE GAMES shows only with a page to open.
      await t.page.goto(h.gameUrl(server.url, { scene, seed: '3', script: h.scriptUrl(script),
                                                setting: 'store.developer_page=https://example.org/games' }));
      await t.waitFor(/^hunt: exit/);
      const points = {};
      for (const n of names) {
        const m = t.output().join('\n').match(new RegExp('^' + n + '=(\\d+),(\\d+)$', 'm'));
        check(m, 'a tap point for ' + n + ':\n' + t.output().join('\n'));
        points[n] = { x: Number(m[1]) / h.phone.deviceScaleFactor, y: Number(m[2]) / h.phone.deviceScaleFactor };
      }
      await t.page.close();
      return points;
    };
    const insets = { left: 40, right: 40, top: 0, bottom: 20 };
    for (const [scene, leftmost, rightmost, lowest] of [['Main', 'back', 'moreGamesBtn', 'play_to_levels'],
                                                          ['GamePlay', 'Pause', 'Fire', 'Fire']]) {
      const names = [...new Set([leftmost, rightmost, lowest])];
      const plain = await where(null, scene, names), inset = await where(insets, scene, names);
      const shifts = JSON.stringify({ plain, inset });
      if (scene === 'Main') check(inset[leftmost].x > plain[leftmost].x + 10, scene + ': the left control moved in: ' + shifts);
      check(inset[rightmost].x < plain[rightmost].x - 10, scene + ': the right control moved in: ' + shifts);
      check(inset[lowest].y < plain[lowest].y - 5, scene + ': the bottom control moved up: ' + shifts);
      check(Object.values(inset).every((p) => p.x > insets.left && p.x < h.phone.width - insets.right),
            scene + ': every control between the insets: ' + shifts);
    }
  },

  // A browser without WebGL 2 gets a word on the page, and nothing of the game is downloaded.
  async a_browser_without_webgl_2_is_told_so({ server }) {
    const browser = await h.launch(h.tempDir('profile-nogl'), ['--disable-webgl2']);
    try {
      const t = await h.openPage(browser);
      await t.page.goto(h.gameUrl(server.url));
      await t.waitFor(/^hunt: This browser cannot run the game/, 30000);
      const shown = await t.page.evaluate(() => {
        const m = document.getElementById('message');
        const r = m.getBoundingClientRect();
        return { text: m.textContent, visible: getComputedStyle(m).display !== 'none' && r.width > 300 };
      });
      check(shown.visible && /WebGL 2/.test(shown.text), 'the message is on screen: ' + JSON.stringify(shown));
      check(!server.log.some((l) => /hunt\.(js|wasm)/.test(l)), 'the game was not downloaded: ' + server.log.join('\n'));
    } finally {
      await browser.close();
    }
  },

  // The first start takes the browser's language (its languages list, as SDL reads it) and stores it.
  async the_first_start_takes_the_browsers_language({ server }) {
    const browser = await h.launch(h.tempDir('profile-de'), ['--lang=de-DE', '--accept-lang=de-DE,de']);
    try {
      const t = await h.openPage(browser);
      const script = 'set pref int PheliDafa 2\nwait 1\nprint pref Language\nprint texts\n';
      await t.page.goto(h.gameUrl(server.url, { scene: 'Main', script: h.scriptUrl(script) }));
      await t.waitFor(/^hunt: exit/);
      const out = t.output();
      check(out.includes('Language=de'), 'German is stored: ' + out.join('\n'));
      check(out.includes('text play_to_levelsLabel=SPIELEN'), 'the menu reads German: ' + out.join('\n'));
      check(out.includes('hunt: exit 0'), 'the script ran without errors');
      // The page's own words, shown before the game (or instead of it), follow the browser too.
      const page = await t.page.evaluate(() => ({ turn: document.getElementById('turn').textContent,
                                                   loading: huntWord('Loading…'),
                                                   lacks: huntWord('This browser cannot run the game: it lacks {}. Try a current Chrome, Edge, Firefox or Safari (iOS 15.2 or later).', 'WebGL 2') }));
      check(page.turn === 'Dreh dein Handy quer, um zu spielen.', 'the turn message reads German: ' + page.turn);
      check(page.loading === 'Wird geladen…', 'the loading line reads German: ' + page.loading);
      check(page.lacks.startsWith('Dieser Browser kann das Spiel nicht ausführen: ihm fehlt WebGL 2.'), page.lacks);
    } finally {
      await browser.close();
    }
  },
};

const name = process.argv[2];
if (!tests[name]) {
  console.log('unknown test ' + name + '; known: ' + Object.keys(tests).join(', '));
  process.exit(2);
}
h.run(name, tests[name]);
