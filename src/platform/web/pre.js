// The page's side of the game (linked in front of hunt.js). Reads the page address into the game's
// flags, keeps the data directory in IndexedDB with one tab writing it (asking for persistent storage
// once there is progress), measures the safe-area insets, and turns page events into what a phone app
// gets: the back gesture as the back key, sound and full screen on the first touch; files go to the
// player as downloads and come from them as uploads.
//   ?seed=N&scene=NAME&setting=KEY=VALUE (repeatable)&script=URL&verbose (log lines on the console)
//   &windowed (no full screen on the first touch)
var huntDataDir = '/hunt/';

function huntArguments(query) {
  var args = ['--data-dir', huntDataDir];
  if (query.get('seed') !== null) args.push('--seed', query.get('seed'));
  if (query.get('scene') !== null) args.push('--scene', query.get('scene'));
  if (query.has('verbose')) args.push('--verbose');
  // The content and the catalogue come from the page's own server unless the address says otherwise.
  if (typeof location !== 'undefined' && /^https?:$/.test(location.protocol)) {
    args.push('--setting', 'content.server_url=' + location.origin + '/content/');
    args.push('--setting', 'promo.catalogue_url=' + location.origin + '/catalogue.xml');
  }
  query.getAll('setting').forEach(function (s) { args.push('--setting', s); });
  return args;
}

var huntQuery = new URLSearchParams(typeof location !== 'undefined' ? location.search : '');
Module['arguments'] = huntArguments(huntQuery);
Module['preRun'] = (Module['preRun'] || []).concat([function () {
  FS.mkdir(huntDataDir);
  FS.mount(IDBFS, {}, huntDataDir);
  addRunDependency('hunt-data');
  huntHoldData(function () {
    FS.syncfs(true, function (err) {
      if (err) console.error('hunt: the stored data could not be read: ' + err);
      removeRunDependency('hunt-data');
    });
  });
  var script = huntQuery.get('script');
  if (script !== null) {
    // The automation script, fetched before the game starts, as the native build reads its file.
    addRunDependency('hunt-script');
    fetch(script).then(function (r) {
      if (!r.ok) throw new Error('HTTP ' + r.status);
      return r.text();
    }).then(function (text) {
      FS.writeFile('/tmp/hunt-script.txt', text);
      Module['arguments'].push('--script', '/tmp/hunt-script.txt');
    }).catch(function (e) {
      console.error('hunt: cannot read script ' + script + ': ' + e);
    }).finally(function () { removeRunDependency('hunt-script'); });
  }
}]);

// One tab (or window) of an address writes its data: each copy loaded what was stored when it started,
// and two writing would give progress away. The page holds a Web Lock for as long as it is open and
// reads the data only once it has it; a second tab says the game is open elsewhere, starts nothing
// and copies nothing back, and starts on the stored data once the other tab is closed. (The message
// waits a moment: on a reload the old page may still hold the lock briefly.)
function huntHoldData(then) {
  if (typeof navigator === 'undefined' || !navigator.locks) {
    huntSync.owner = true;
    then();
    return;
  }
  var told = setTimeout(function () {
    console.error('hunt: the game is open in another tab; it starts here once that one is closed');
    if (Module['setStatus']) Module['setStatus']('The game is open in another tab or window. Close it to play here.');
  }, 1500);
  navigator.locks.request('hunt-data', function () {
    clearTimeout(told);
    if (Module['setStatus']) Module['setStatus']('Loading\u2026');
    huntSync.owner = true;
    then();
    return new Promise(function () {});  // held until the page goes
  });
}

// Copies the data directory to IndexedDB. Called after every committed preference write and when the
// page is hidden; runs one copy at a time and repeats once if asked again meanwhile. A page that does
// not hold the data never copies.
var huntSync = { owner: false, running: false, again: false, done: 0, askedToPersist: false };
Module['huntSyncData'] = function () {
  if (!huntSync.owner) return;
  if (huntSync.running) { huntSync.again = true; return; }
  huntSync.running = true;
  FS.syncfs(false, function (err) {
    huntSync.running = false;
    if (err) console.error('hunt: the data could not be stored: ' + err);
    huntSync.done++;
    if (huntSync.again) { huntSync.again = false; Module['huntSyncData'](); }
  });
};

// After every committed preference write.
Module['huntCommitted'] = function () {
  huntPersist();
  Module['huntSyncData']();
};

// Once there is progress to lose, the browser is asked once a start not to evict the site's storage
// when space runs short (it may grant it silently, ask the player, or refuse).
function huntPersist() {
  if (huntSync.askedToPersist) return;
  huntSync.askedToPersist = true;
  var storage = typeof navigator !== 'undefined' && navigator.storage;
  if (!storage || !storage.persist) return;
  storage.persisted().then(function (already) {
    return already || storage.persist();
  }).then(function (granted) {
    console.log('hunt: storage ' + (granted ? 'persistent' : 'may be evicted'));
  }).catch(function (e) { console.warn('hunt: persistent storage: ' + e); });
}
// True when every write so far has reached IndexedDB.
Module['huntSyncIdle'] = function () { return !huntSync.running && !huntSync.again; };

// The safe-area insets in CSS pixels (left, bottom, right, top), measured on the page's #safe box;
// the game reads them every frame, side 0 first, which measures them anew.
var huntInsets = [0, 0, 0, 0];
Module['huntInset'] = function (side) {
  var box = side === 0 && typeof document !== 'undefined' && document.getElementById('safe');
  if (box) {
    var style = getComputedStyle(box);
    huntInsets = [style.paddingLeft, style.paddingBottom, style.paddingRight, style.paddingTop].map(function (v) {
      var px = parseFloat(v);
      return isFinite(px) && px > 0 ? px : 0;
    });
  }
  return huntInsets[side];
};

// A file of the data directory handed to the player: the browser downloads a copy named `name`.
Module['huntDownload'] = function (path, name) {
  try {
    var url = URL.createObjectURL(new Blob([FS.readFile(path)], { type: 'text/plain' }));
    var link = document.createElement('a');
    link.href = url;
    link.download = name;
    link.style.display = 'none';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
    return true;
  } catch (e) {
    console.error('hunt: the download of ' + name + ' failed: ' + e);
    return false;
  }
};

// A file of the player's, chosen in the browser's file chooser (a tap on the game's button is the
// gesture browsers ask for). At most `maxBytes` + 1 bytes of it are read into `path` in memory, so a
// huge file costs nothing and is still seen to be too large; the game checks the rest.
Module['huntUpload'] = function (path, maxBytes) {
  var done = function (picked) { if (Module['_hunt_web_uploaded']) Module['_hunt_web_uploaded'](picked); };
  var input = document.createElement('input');
  input.type = 'file';
  input.accept = '.txt,text/plain';
  input.addEventListener('cancel', function () { done(0); });
  input.addEventListener('change', function () {
    var file = input.files && input.files[0];
    if (!file) { done(0); return; }
    file.slice(0, maxBytes + 1).arrayBuffer().then(function (data) {
      FS.writeFile(path, new Uint8Array(data));
      done(1);
    }).catch(function (e) {
      console.error('hunt: the file could not be read: ' + e);
      done(0);
    });
  });
  input.click();
};

if (typeof window !== 'undefined') {
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module['huntSyncData']();
  });
  window.addEventListener('pagehide', function () { Module['huntSyncData'](); });

  // The back gesture: an entry of our own in the history is popped and put back, and the game sees
  // its back key.
  history.pushState({ hunt: true }, '');
  window.addEventListener('popstate', function () {
    history.pushState({ hunt: true }, '');
    if (Module['_hunt_web_back']) Module['_hunt_web_back']();
  });

  // The first touch may unlock sound and full screen (browsers allow both only inside a gesture).
  var firstTouch = function () {
    window.removeEventListener('touchend', firstTouch, true);
    window.removeEventListener('mouseup', firstTouch, true);
    var sdl = Module['SDL2'];
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
    var root = document.documentElement;
    if (root.requestFullscreen && !document.fullscreenElement && !huntQuery.has('windowed')) {
      root.requestFullscreen({ navigationUI: 'hide' }).then(function () {
        if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
      }).catch(function () { /* not allowed here: the game runs in the page as it is */ });
    }
  };
  window.addEventListener('touchend', firstTouch, true);
  window.addEventListener('mouseup', firstTouch, true);
}
