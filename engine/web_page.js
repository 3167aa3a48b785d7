// The page's side of the 2D layer in a browser.
(function () {
  // Its back gesture is the back key: one history entry of our own stays on top, and going back past
  // it puts it back and tells the game.
  var guard = { matgo: 'back' };
  history.pushState(guard, '');
  window.addEventListener('popstate', function () {
    history.pushState(guard, '');
    if (Module['calledRun'] && Module['_matgo_page_back']) Module['_matgo_page_back']();
  });
  // A hidden tab is the game's background: the frames stop and the sound pauses.
  document.addEventListener('visibilitychange', function () {
    if (Module['calledRun'] && Module['_matgo_page_hidden']) Module['_matgo_page_hidden'](document.hidden ? 1 : 0);
  });
})();
