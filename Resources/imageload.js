// Injected at the start of every page load, before the page's own scripts: notes when the page began
// and when its first screen was drawn, and catches the page's script errors from the start.
(function () {
    if (typeof window === 'undefined' || window.__kvImageLoad) return;
    window.__kvImageLoad = { begin: new Date().getTime(), firstScreenEnd: 0, errors: [] };
    var state = window.__kvImageLoad;
    var previous = window.onerror;
    window.onerror = function (message, fileName, lineNo, colNo, error) {
        // Once kv_webview reports errors itself, they are no longer kept for it.
        if (!state.closed) state.errors.push({ message: String(message || ''), fileName: String(fileName || ''),
            lineNo: lineNo || 0, colNo: colNo || 0, stack: error && error.stack ? String(error.stack) : '' });
        if (typeof previous === 'function') return previous.apply(this, arguments);
        return false;
    };
    setTimeout(function () { state.firstScreenEnd = new Date().getTime(); }, 0);
})();
