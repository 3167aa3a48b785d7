// The page's side of the 2D layer in a browser: its back gesture is the back key. One history entry
// of our own stays on top; going back past it puts it back and tells the game.
(function () {
  var guard = { matgo: 'back' };
  history.pushState(guard, '');
  window.addEventListener('popstate', function () {
    history.pushState(guard, '');
    if (Module['calledRun'] && Module['_matgo_page_back']) Module['_matgo_page_back']();
  });
})();
