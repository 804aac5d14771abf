/*
 * Holds the browser client that mirrors the phone's screen and posts input back, as one constant
 * string of HTML, style and script. In the script, frame events from the /events stream reach
 * loadFrame, which fetches pixels and paints the canvas, while the pointer, wheel, key and button
 * handlers go through send and pump, which post to the server. Each of these two paths keeps one
 * request in flight, guarded by its own flag (loading, sending). The frame path also shares two
 * numbers: wanted, the newest frame heard of, and shown, the newest one painted.
 */
#include "Apps/WalletHost/WalletHostLivePage.h"

// The screen is a canvas at the phone's point size holding the device's pixels, so a screen of a
// higher density shows it sharp. The page keeps one stream of frame events open while it is visible
// (a hidden tab lets go of its connection, so many tabs do not use up the browser's connections to
// this server), and when told of a newer frame asks for the rows that changed since the one it shows
// (the server answers those rows, nothing, or the whole frame when it cannot tell), and sends input
// one request at a time in order. The canvas's data-src names the frame it shows as a whole PNG.
// A finger's moves keep the whole path the pointer took (the browser's coalesced events too): moves
// that wait behind a request are joined into one path, never dropped, so a drag crosses what the
// hand crossed.
const std::string& walletHostLivePageHTML()
{
    // Built once, at the first call; the raw string's delimiter lets the script use quotes and
    // backslashes unescaped, and the text ends at the first parenthesis followed by that delimiter
    // and a quote. In loadFrame, frames heard of during a fetch just raise wanted: if 7, 8 and 9
    // arrive while 6 loads, the next request is for 9 with since=6, and 7 and 8 are skipped. A
    // failed fetch sets shown to 0, so the next request carries no since and the server sends the
    // whole picture, since rows painted over an unknown canvas would mix two frames.
    static const std::string page = R"WALLETPAGE(<!DOCTYPE html>
<html lang="zh-CN">
<head>
<meta charset="utf-8">
<title>Wallet</title>
<style>
body { font-family: sans-serif; margin: 16px; background: #eee; color: #222; }
#layout { display: flex; gap: 24px; align-items: flex-start; flex-wrap: wrap; }
#phone { background: #111; padding: 14px; border-radius: 28px; }
#screen { display: block; background: #000; cursor: pointer; touch-action: none; user-select: none; }
#side { display: flex; flex-direction: column; gap: 8px; max-width: 520px; }
#side button, #side a { font-size: 15px; padding: 6px 12px; }
#status { font-size: 13px; color: #444; }
#describe { white-space: pre; font-family: monospace; font-size: 11px; max-height: 480px; overflow: auto;
  background: #fff; border: 1px solid #ccc; padding: 6px; }
#compose { width: 260px; }
#demoPanel { background: #fff; border: 1px solid #ccc; padding: 6px; }
#demoAccounts { display: flex; flex-wrap: wrap; gap: 6px; margin: 4px 0; }
#demoResult { font-size: 13px; color: #444; min-height: 1em; }
</style>
</head>
<body>
<div id="layout">
  <div id="phone"><canvas id="screen" role="img" aria-label="The phone's screen" tabindex="0" data-frame="0" width="640" height="1136"></canvas></div>
  <div id="side">
    <div id="status" role="status" aria-live="polite">Connecting…</div>
    <div>
      <button id="home" type="button">Home</button>
      <button id="foreground" type="button">Back to app</button>
      <a id="shot" href="/screenshot.png" download="wallet-screen.png">Screenshot</a>
    </div>
    <div>
      Turn the phone: <button id="rotateLeft" type="button">Left</button>
      <button id="rotatePortrait" type="button">Upright</button>
      <button id="rotateRight" type="button">Right</button>
    </div>
    <div>
      <label for="pushTitle">A pushed message to the signed-in member (title, text):</label><br>
      <input id="pushTitle" type="text" value="到账通知"> <input id="pushText" type="text" value="您好，50元已到账。">
      <button id="push" type="button">Push</button>
    </div>
    <div id="demoPanel">
      <div>Sign in as the demo account that shows:</div>
      <div id="demoAccounts"></div>
      <div>
        <label for="orderKind">New order of the signed-in account:</label><br>
        <select id="orderKind"></select> <button id="newOrder" type="button">New order</button>
      </div>
      <div id="demoResult" role="status" aria-live="polite"></div>
    </div>
    <div>
      <label for="compose">Text to send whole (Chinese, pasted text):</label><br>
      <input id="compose" type="text"> <button id="sendText" type="button">Send</button>
    </div>
    <details id="textView" open>
      <summary>The screen as text</summary>
      <div id="describe" aria-label="The screen as text"></div>
    </details>
  </div>
</div>
<script>
(function () {
  'use strict';
  var img = document.getElementById('screen');
  var statusLine = document.getElementById('status');
  var describe = document.getElementById('describe');
  var textView = document.getElementById('textView');
  var size = { width: 320, height: 568 };
  var loading = false, wanted = 0, shown = 0, stream = null;

  var paint = img.getContext('2d');
  function showFrame(number) {
    shown = Math.max(shown, number);
    img.dataset.frame = String(shown);
    img.dataset.src = location.origin + '/screen.png?frame=' + shown;
  }
  function loadFrame(number) {
    wanted = Math.max(wanted, number);
    if (loading || wanted <= shown) return;
    loading = true;
    var target = wanted;
    fetch('/screen.png?frame=' + target + (shown > 0 ? '&since=' + shown : ''), { cache: 'no-store' })
      .then(function (r) {
        if (!r.ok) throw new Error('frame ' + r.status);
        var number = Number(r.headers.get('X-Frame')) || target;
        var part = r.headers.get('X-Frame-Part') || 'whole';
        if (part === 'none') return number;
        var top = Number(r.headers.get('X-Rows-Top')) || 0;
        return r.blob().then(function (b) { return createImageBitmap(b); }).then(function (bitmap) {
          if (part === 'whole' && (img.width !== bitmap.width || img.height !== bitmap.height)) {
            img.width = bitmap.width;
            img.height = bitmap.height;
          }
          paint.drawImage(bitmap, 0, part === 'whole' ? 0 : top);
          if (bitmap.close) bitmap.close();
          return number;
        });
      })
      .then(function (number) {
        showFrame(number);
        loading = false;
        loadFrame(wanted);
      })
      .catch(function () {
        // Asked again whole at the next frame event.
        loading = false;
        shown = 0;
      });
  }
  // One description in flight at a time; frames that come meanwhile ask for one more after it.
  var describing = false, describeAgain = false;
  function refreshText() {
    if (!textView.open) return;
    if (describing) { describeAgain = true; return; }
    describing = true;
    fetch('/describe').then(function (r) { return r.text(); }).then(function (t) {
      describe.textContent = t;
    }).catch(function () {}).then(function () {
      describing = false;
      if (describeAgain) { describeAgain = false; refreshText(); }
    });
  }
  function onFrame(event) {
    var d = JSON.parse(event.data);
    if (d.width !== size.width || d.height !== size.height) {
      size = { width: d.width, height: d.height };
      img.style.width = d.width + 'px';
      img.style.height = d.height + 'px';
    }
    statusLine.textContent = d.user + ' · back end ' + d.backEnd + ' · app clock ' + d.clock;
    loadFrame(d.frame);
    refreshText();
  }
  function connect() {
    if (stream) return;
    stream = new EventSource('/events');
    stream.addEventListener('frame', onFrame);
    stream.onerror = function () { statusLine.textContent = 'Connection lost; retrying…'; };
  }
  function disconnect() {
    if (stream) { stream.close(); stream = null; }
  }
  document.addEventListener('visibilitychange', function () {
    if (document.hidden) disconnect(); else connect();
  });
  img.style.width = size.width + 'px';
  img.style.height = size.height + 'px';
  connect();

  // Input, in order, one request at a time.
  var queue = [], sending = false;
  var maxPathPoints = 200;
  function send(path, fields, done) {
    var last = queue[queue.length - 1];
    if (last && path === '/touch' && fields.phase === 'move' && last.path === '/touch' && last.fields.phase === 'move'
        && last.fields.path.split(';').length + fields.path.split(';').length <= maxPathPoints)
      last.fields.path += ';' + fields.path;
    else
      queue.push({ path: path, fields: fields, done: done });
    pump();
  }
  function pump() {
    if (sending || queue.length === 0) return;
    sending = true;
    var item = queue.shift();
    fetch(item.path, { method: 'POST', headers: { 'X-Wallet-Host': 'live',
      'Content-Type': 'application/x-www-form-urlencoded' }, body: new URLSearchParams(item.fields) })
      .then(function (r) { return item.done ? r.json() : null; })
      .then(function (answer) { if (item.done) item.done(answer || {}); })
      .catch(function () { if (item.done) item.done({ done: false, why: 'no answer' }); })
      .then(function () { sending = false; pump(); });
  }
  function point(event) {
    var r = img.getBoundingClientRect();
    return { x: ((event.clientX - r.left) * size.width / r.width).toFixed(2),
             y: ((event.clientY - r.top) * size.height / r.height).toFixed(2) };
  }
  var down = false;
  img.addEventListener('pointerdown', function (e) {
    if (e.button !== 0) return;
    e.preventDefault();
    img.focus();
    img.setPointerCapture(e.pointerId);
    down = true;
    var p = point(e);
    send('/touch', { phase: 'down', x: p.x, y: p.y });
  });
  img.addEventListener('pointermove', function (e) {
    if (!down) return;
    var events = e.getCoalescedEvents ? e.getCoalescedEvents() : [];
    if (events.length === 0) events = [e];
    var points = events.slice(0, maxPathPoints).map(function (c) { var p = point(c); return p.x + ',' + p.y; });
    send('/touch', { phase: 'move', path: points.join(';') });
  });
  img.addEventListener('pointerup', function (e) {
    if (!down) return;
    down = false;
    var p = point(e);
    send('/touch', { phase: 'up', x: p.x, y: p.y });
  });
  img.addEventListener('pointercancel', function () {
    if (!down) return;
    down = false;
    send('/touch', { phase: 'cancel' });
  });
  img.addEventListener('wheel', function (e) {
    e.preventDefault();
    var unit = e.deltaMode === 1 ? 16 : e.deltaMode === 2 ? size.height : 1;
    var p = point(e);
    send('/wheel', { x: Math.min(Math.max(p.x, 0), size.width), y: Math.min(Math.max(p.y, 0), size.height),
      dx: (e.deltaX * unit).toFixed(1), dy: (e.deltaY * unit).toFixed(1) });
  }, { passive: false });
  document.addEventListener('keydown', function (e) {
    var t = e.target;
    if (t && (t.tagName === 'INPUT' || t.tagName === 'TEXTAREA' || t.tagName === 'BUTTON' || t.tagName === 'A')) return;
    if (e.ctrlKey || e.metaKey || e.altKey || e.isComposing) return;
    if (e.key === 'Backspace' || e.key === 'Enter') {
      e.preventDefault();
      send('/key', { key: e.key });
    } else if (e.key.length === 1 || (e.key.length === 2 && e.key.codePointAt(0) > 0xffff)) {
      e.preventDefault();
      send('/text', { text: e.key, mode: 'type' });
    }
  });
  document.addEventListener('paste', function (e) {
    var t = e.target;
    if (t && (t.tagName === 'INPUT' || t.tagName === 'TEXTAREA')) return;
    var text = (e.clipboardData || window.clipboardData).getData('text');
    if (text) { e.preventDefault(); send('/text', { text: text, mode: 'commit' }); }
  });
  document.getElementById('sendText').addEventListener('click', function () {
    var box = document.getElementById('compose');
    if (box.value) send('/text', { text: box.value, mode: 'commit' });
    box.value = '';
    img.focus();
  });
  document.getElementById('push').addEventListener('click', function () {
    var title = document.getElementById('pushTitle').value, text = document.getElementById('pushText').value;
    if (title && text) send('/push', { title: title, text: text });
    img.focus();
  });
  document.getElementById('home').addEventListener('click', function () { send('/home', {}); });
  document.getElementById('foreground').addEventListener('click', function () { send('/foreground', {}); });
  [['rotateLeft', 'left'], ['rotatePortrait', 'portrait'], ['rotateRight', 'right']].forEach(function (b) {
    document.getElementById(b[0]).addEventListener('click', function () { send('/rotate', { to: b[1] }); });
  });
  // The demo accounts by what they show, and the order kinds, as the host offers them.
  var demoResult = document.getElementById('demoResult');
  var orderKind = document.getElementById('orderKind');
  fetch('/demo').then(function (r) { return r.json(); }).then(function (demo) {
    var box = document.getElementById('demoAccounts');
    demo.accounts.forEach(function (account) {
      var button = document.createElement('button');
      button.type = 'button';
      button.textContent = account.state;
      button.title = account.road;
      button.addEventListener('click', function () {
        demoResult.textContent = 'Signing in…';
        send('/sign-in-as', { login: account.login }, function (answer) {
          demoResult.textContent = answer.done ? 'Signed in as the account that shows "' + account.state
            + '": ' + account.road : 'Not signed in: ' + (answer.why || 'refused');
        });
        img.focus();
      });
      box.appendChild(button);
    });
    demo.orders.forEach(function (kind) {
      var option = document.createElement('option');
      option.value = kind.kind;
      option.textContent = kind.label;
      orderKind.appendChild(option);
    });
  }).catch(function () { demoResult.textContent = 'The demo accounts could not be read.'; });
  document.getElementById('newOrder').addEventListener('click', function () {
    if (!orderKind.value) return;
    send('/new-order', { kind: orderKind.value }, function (answer) {
      demoResult.textContent = answer.done ? 'The order was handed to the cashier.'
        : 'No order: ' + (answer.why || 'refused');
    });
    img.focus();
  });
  textView.addEventListener('toggle', refreshText);
  window.walletHost = { send: send, shownFrame: function () { return shown; },
    idle: function () { return !sending && queue.length === 0; } };
})();
</script>
</body>
</html>
)WALLETPAGE";
    // The caller gets a reference to the one shared string, not a copy. In its script, send joins
    // a move to the queue's last entry when that entry is also a move and both paths together hold
    // at most 200 points: 150 waiting and 40 new make 190 and join, 150 and 60 make 210 and start
    // a new entry. A down or up between two moves keeps them apart, so touches arrive in the order
    // they were made. pump takes an entry off the queue before posting it, and clears sending
    // after a failure too, so one lost request does not stop the rest.
    return page;
}
