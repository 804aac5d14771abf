// Injected when a page has loaded. Reads the page's navigation timing, wraps its ajax calls and
// reports them, and the script errors imageload.js caught, through the native bridge kvJsBridge. The
// bridge is put into the page after this script ran, so every report comes from later work (a timer,
// a finished request), never while this script is evaluated.
(function () {
    if (typeof window === 'undefined' || window.__kvWebview) return;
    window.__kvWebview = true;
    var key = typeof _kvWebviewKey === 'undefined' ? '' : _kvWebviewKey;
    var loadState = window.__kvImageLoad || { begin: 0, firstScreenEnd: 0, errors: [] };
    var fields = ['navigationStart', 'unloadEventStart', 'unloadEventEnd', 'redirectStart', 'redirectEnd',
        'fetchStart', 'domainLookupStart', 'domainLookupEnd', 'connectStart', 'connectEnd',
        'secureConnectionStart', 'requestStart', 'responseStart', 'responseEnd', 'domLoading',
        'domInteractive', 'domContentLoadedEventStart', 'domContentLoadedEventEnd', 'domComplete',
        'loadEventStart', 'loadEventEnd'];

    function bridge() { return typeof kvJsBridge === 'undefined' ? null : kvJsBridge; }
    function pageUrl() { return String((window.location && window.location.href) || ''); }
    function now() { return new Date().getTime(); }
    // Bytes on the wire of a text body.
    function utf8Length(text) {
        try { return unescape(encodeURIComponent(text)).length; } catch (e) { return text.length; }
    }

    function pageTiming() {
        var timing = (window.performance && window.performance.timing) || {};
        var values = [];
        var finished = now();
        for (var i = 0; i < fields.length; i++) {
            var value = timing[fields[i]];
            if (typeof value !== 'number') {
                // Without the navigation timing of the engine the load's own marks stand in.
                value = i === 0 || fields[i] === 'fetchStart' ? loadState.begin
                    : (fields[i] === 'domComplete' || fields[i] === 'loadEventEnd' ? finished : 0);
            }
            values.push(Math.floor(value));
        }
        values.push(Math.floor(loadState.firstScreenEnd || finished));
        return values.join('|');
    }

    function reportErrors() {
        var b = bridge();
        if (!b) return;
        while (loadState.errors.length) {
            var e = loadState.errors.shift();
            b.onCollectJsError(key, e.fileName, e.message, e.lineNo, e.colNo, pageUrl(), e.stack);
        }
    }

    function wrapAjax() {
        var Request = window.XMLHttpRequest;
        if (!Request || !Request.prototype || Request.prototype.__kvWrapped) return;
        var open = Request.prototype.open;
        var send = Request.prototype.send;
        Request.prototype.__kvWrapped = true;
        Request.prototype.open = function (method, url) {
            this.__kv = { method: String(method || 'GET'), url: String(url || ''), start: 0 };
            return open.apply(this, arguments);
        };
        Request.prototype.send = function (body) {
            var request = this;
            var info = request.__kv || { method: 'GET', url: '', start: 0 };
            info.start = now();
            var sent = body ? utf8Length(String(body)) : 0;
            var reported = false;
            // Once per request, when it is done: loaded, failed, timed out or aborted.
            function report() {
                if (reported || request.readyState !== 4) return;
                reported = true;
                var text = '';
                try { text = request.responseText ? String(request.responseText) : ''; } catch (e) { text = ''; }
                var b = bridge();
                if (b)
                    b.onPushAjaxData(key, pageUrl(), [info.url, info.method, sent, info.start, now(),
                        request.status || 0, utf8Length(text)].join('|'));
            }
            if (typeof request.addEventListener === 'function') {
                // A listener leaves the page's own handlers alone, whenever the page sets them.
                request.addEventListener('loadend', report);
            } else {
                var previous = request.onreadystatechange;
                request.onreadystatechange = function () {
                    report();
                    if (typeof previous === 'function') return previous.apply(this, arguments);
                };
            }
            return send.apply(this, arguments);
        };
    }

    wrapAjax();
    setTimeout(function () {
        var b = bridge();
        if (!b) return;
        b.onPushPageData(key, pageUrl(), pageTiming());
        reportErrors();
    }, 0);
    var previousError = window.onerror;
    loadState.closed = true;
    window.onerror = function (message, fileName, lineNo, colNo, error) {
        var b = bridge();
        if (b)
            b.onCollectJsError(key, String(fileName || ''), String(message || ''), lineNo || 0, colNo || 0,
                pageUrl(), error && error.stack ? String(error.stack) : '');
        if (typeof previousError === 'function') return previousError.apply(this, arguments);
        return false;
    };
})();
