// Shared by the local pages: greets the signed-in role from the data the
// client put into the page (window.global) and names the server the page
// talks to. The client fills "global" before the page loads.
//
// A page has two levels: its list and a detail shown over it. Opening the
// detail tells the client through "/common/gotoSecondView" (the homework
// page uses "/homework/gotoSecondView"), so the client's back button asks
// the page to return with goBackToFirstView(); "/Main/return" closes the
// page's screen.
(function () {
  var g = window.global || {};
  var who = document.getElementById('who');
  if (who && g.userName) {
    who.textContent = g.userName + (g.userType === 1 ? '老师' : '');
  }
  document.body.setAttribute('data-server', g.ctx || '');

  var list = document.getElementById('list');
  var detail = document.getElementById('detail');
  var secondPath = document.body.getAttribute('data-page') === 'homework'
      ? '/homework/gotoSecondView' : '/common/gotoSecondView';

  window.showSecondView = function (text) {
    if (!detail) return;
    detail.querySelector('.text').textContent = text || '';
    detail.hidden = false;
    if (list) list.hidden = true;
    location.href = secondPath;
  };

  window.goBackToFirstView = function () {
    if (detail) detail.hidden = true;
    if (list) list.hidden = false;
  };

  var open = document.getElementById('open');
  if (open) {
    open.addEventListener('click', function (e) {
      e.preventDefault();
      window.showSecondView(open.getAttribute('data-text'));
    });
  }
})();
