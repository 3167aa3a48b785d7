// The player's files in a browser: the home folder (data and settings) is IndexedDB, read in before the
// game starts and written back after every change of a file.
Module['preRun'] = [].concat(Module['preRun'] || [], [function () {
  var home = '/home/web_user';
  FS.mkdirTree(home);
  FS.mount(IDBFS, {}, home);
  addRunDependency('matgo-files');
  FS.syncfs(true, function (error) {
    if (error) console.warn('matgo: the saved files cannot be read', error);
    removeRunDependency('matgo-files');
  });
}]);

(function () {
  var writing = false, again = false;
  // Changes made while one copy is under way go in the next one.
  function write() {
    writing = true;
    FS.syncfs(false, function (error) {
      if (error) console.warn('matgo: the files cannot be saved', error);
      writing = false;
      if (again) {
        again = false;
        write();
      }
    });
  }
  Module['matgoPersist'] = function () {
    if (writing) again = true;
    else write();
  };
  // True once every change has reached IndexedDB.
  Module['matgoPersisted'] = function () { return !writing && !again; };
})();
