// Injected at the start of every page load, before the page's own scripts: notes when the page began
// and when its first screen was drawn, and catches the page's script errors from the start.
//
// The first screen is drawn once the page has first painted and the pictures inside the first
// screen have arrived: the engine's paint timing gives the first paint, each picture's load event
// (caught on the document, before the page's own handlers) its arrival. Without paint timing the
// first turn after the script stands in for the paint.
(function () {
    if (typeof window === 'undefined' || window.__kvImageLoad) return;
    window.__kvImageLoad = { begin: new Date().getTime(), firstScreenEnd: 0, firstPaint: 0, imagesEnd: 0,
        errors: [] };
    var state = window.__kvImageLoad;
    var previous = window.onerror;
    window.onerror = function (message, fileName, lineNo, colNo, error) {
        // Once kv_webview reports errors itself, they are no longer kept for it.
        if (!state.closed) state.errors.push({ message: String(message || ''), fileName: String(fileName || ''),
            lineNo: lineNo || 0, colNo: colNo || 0, stack: error && error.stack ? String(error.stack) : '' });
        if (typeof previous === 'function') return previous.apply(this, arguments);
        return false;
    };
    var waiting = [];
    function painted(at) {
        at = Math.floor(at);
        state.firstPaint = state.firstPaint ? Math.min(state.firstPaint, at) : at;
        state.firstScreenEnd = Math.max(state.firstPaint, state.imagesEnd);
        var calls = waiting;
        waiting = [];
        for (var i = 0; i < calls.length; i++) calls[i]();
    }
    // Calls `f` once the page has first painted (at once when it has).
    state.whenPainted = function (f) {
        if (state.firstPaint) f(); else waiting.push(f);
    };
    var origin = window.performance && (window.performance.timeOrigin
        || (window.performance.timing && window.performance.timing.navigationStart));
    var observed = false;
    if (origin && typeof PerformanceObserver === 'function') {
        try {
            new PerformanceObserver(function (list) {
                list.getEntries().forEach(function (entry) { painted(origin + entry.startTime); });
            }).observe({ type: 'paint', buffered: true });
            observed = (PerformanceObserver.supportedEntryTypes || []).indexOf('paint') >= 0;
        } catch (e) { observed = false; }
    }
    if (!observed) setTimeout(function () { painted(new Date().getTime()); }, 0);
    if (typeof document !== 'undefined' && typeof document.addEventListener === 'function') {
        var seen = function (event) {
            var image = event.target;
            if (!image || image.tagName !== 'IMG') return;
            var now = new Date().getTime();
            var box = typeof image.getBoundingClientRect === 'function' ? image.getBoundingClientRect() : null;
            // Only a picture inside the first screen holds it up; one that failed there has settled
            // all the same and counts as arrived.
            var firstScreen = !box || (box.top < (window.innerHeight || 0) && box.bottom > 0);
            if (firstScreen) {
                state.imagesEnd = Math.max(state.imagesEnd, now);
                if (state.firstPaint) state.firstScreenEnd = Math.max(state.firstPaint, state.imagesEnd);
            }
        };
        document.addEventListener('load', seen, true);
        document.addEventListener('error', seen, true);
    }
})();
