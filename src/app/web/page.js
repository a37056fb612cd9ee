// The page around the game: the command line from the address's query, the checks of what the
// browser must offer, the lock that keeps a second tab out, and the data folder kept in the
// browser's database (IndexedDB) across reloads.
var Module = typeof Module !== 'undefined' ? Module : {};

(function () {
  'use strict';
  if (typeof document === 'undefined') {
    return;  // a worker thread loads this script too: the page is the main thread's
  }
  var statusLine = document.getElementById('status');
  function showStatus(text) {
    statusLine.textContent = text;
    statusLine.style.display = text ? 'block' : 'none';
  }
  function refuse(text) {
    showStatus(text);
    console.error('web: ' + text);
    throw new Error(text);
  }

  // Threads need a page isolated from other origins (the server's COOP/COEP headers); drawing needs WebGL.
  if (typeof SharedArrayBuffer === 'undefined' || !self.crossOriginIsolated) {
    refuse('This browser does not give the page threads (SharedArrayBuffer needs a cross-origin ' +
           'isolated page): serve it with scripts/web.sh serve, or use a current browser.');
  }
  var probe = document.createElement('canvas');
  if (!probe.getContext('webgl2') && !probe.getContext('webgl')) {
    refuse('This browser cannot draw the game: WebGL is missing or turned off.');
  }

  // ?autoplay=N plays N levels by itself; ?data=NAME keeps a separate save; ?verbose shows the
  // game's information lines on the console too.
  var query = new URLSearchParams(location.search);
  var dataName = query.get('data') || 'default';
  if (!/^[A-Za-z0-9_-]{1,40}$/.test(dataName)) {
    refuse('The save name "' + dataName + '" may only hold letters, digits, "-" and "_".');
  }
  var root = '/persistent';
  var dataFolder = root + '/' + dataName;
  var args = ['--data-dir', dataFolder];
  var autoplay = query.get('autoplay');
  if (autoplay !== null) {
    if (!/^[1-9][0-9]{0,5}$/.test(autoplay)) {
      refuse('?autoplay= takes a count of levels, such as ?autoplay=1.');
    }
    args.push('--autoplay', autoplay);
  }
  if (query.has('verbose')) {
    args.push('--verbose');
  }
  Module.arguments = args;
  Module.canvas = document.getElementById('canvas');
  Module.setStatus = function (text) {
    if (text) {
      showStatus(text.replace(/\(\d+\/\d+\)/, '').trim() || 'Loading…');
    }
  };
  Module.print = function (text) { console.log(text); };
  Module.printErr = function (text) { console.warn(text); };

  // Saves reach the database within a second of a change, and at once when the page is hidden.
  var dirty = false;
  var syncing = false;
  var syncedCallbacks = [];
  function store() {
    if (syncing || !dirty) {
      return;
    }
    dirty = false;
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) {
        dirty = true;
        console.warn('web: the data folder could not be stored: ' + error);
      }
      var waiting = syncedCallbacks;
      syncedCallbacks = [];
      waiting.forEach(function (callback) { callback(); });
      store();
    });
  }
  // Stores what changed, then calls back (at once when nothing changed).
  Module.storeDataFolder = function (callback) {
    if (!dirty && !syncing) {
      callback();
      return;
    }
    syncedCallbacks.push(callback);
    store();
  };
  function changed(path) {
    if (typeof path === 'string' && path.indexOf(root + '/') === 0) {
      dirty = true;
    }
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') {
      store();
    }
  });
  window.addEventListener('pagehide', store);

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    // One game per save, as the desktop refuses a second game on its data folder.
    Module.addRunDependency('data-lock');
    if (!navigator.locks) {
      refuse('This browser lacks the Web Locks API, which keeps two tabs from sharing a save.');
    }
    navigator.locks.request('brindlemoor-data-' + dataName, { ifAvailable: true }, function (lock) {
      if (!lock) {
        showStatus('Brindlemoor is already open in another tab or window with this save: ' +
                   'close it, or continue there.');
        console.error('web: the save "' + dataName + '" is in use by another tab');
        return;
      }
      Module.addRunDependency('data-folder');
      FS.mkdir(root);
      FS.mount(IDBFS, {}, root);
      FS.syncfs(true, function (error) {
        if (error) {
          console.warn('web: the stored data folder could not be read: ' + error);
        }
        // Every change to the file system passes through these calls.
        ['rename', 'unlink', 'mkdir', 'rmdir'].forEach(function (name) {
          var call = FS[name];
          FS[name] = function (first, second) {
            var result = call.apply(this, arguments);
            changed(first);
            changed(second);
            return result;
          };
        });
        var write = FS.write;
        FS.write = function (stream) {
          var result = write.apply(this, arguments);
          changed(stream && stream.path);
          return result;
        };
        setInterval(store, 250);
        Module.removeRunDependency('data-folder');
      });
      Module.removeRunDependency('data-lock');
      return new Promise(function () {});  // held while the page lives
    });
  });
  Module.onRuntimeInitialized = function () { showStatus(''); };
  Module.onExit = function (status) {
    Module.storeDataFolder(function () {
      console.log('web: the game ended (' + status + '); its data folder is stored');
    });
  };
})();
