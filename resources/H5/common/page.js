// Shared by the local pages: greets the signed-in role from the data the
// client put into the page (window.global) and names the server the page
// talks to. The client fills "global" before the page loads.
(function () {
  var g = window.global || {};
  var who = document.getElementById('who');
  if (who && g.userName) {
    who.textContent = g.userName + (g.userType === 1 ? '老师' : '');
  }
  document.body.setAttribute('data-server', g.ctx || '');
})();
