// Injected when a page has loaded, or at the start of the page where the web view runs pages in a
// process of its own (then it waits for the load). Reads the page's navigation and resource timing,
// wraps its ajax calls and reports them, and the script errors imageload.js caught, through the
// native bridge kvJsBridge. Every report comes from later work (a timer, a finished request), never
// while this script is evaluated.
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

    // The page's fetch calls, reported as its XMLHttpRequest calls are: once the answer's body is in
    // (read from a copy, so the page's own reading is untouched), or at once when the call fails.
    function wrapFetch() {
        var original = window.fetch;
        if (typeof original !== 'function' || original.__kvWrapped) return;
        var wrapped = function (input, init) {
            var url = String(input && typeof input === 'object' && 'url' in input ? input.url : input || '');
            var method = String((init && init.method) || (input && typeof input === 'object' && input.method)
                || 'GET');
            var body = init && init.body;
            var sent = typeof body === 'string' ? utf8Length(body) : 0;
            var start = now();
            function report(status, size) {
                var b = bridge();
                if (b) b.onPushAjaxData(key, pageUrl(), [url, method, sent, start, now(), status, size].join('|'));
            }
            var answer = original.apply(this, arguments);
            answer.then(function (response) {
                var copy;
                try { copy = response.clone(); } catch (e) { return report(response.status || 0, 0); }
                copy.arrayBuffer().then(function (bytes) { report(response.status || 0, bytes.byteLength); },
                    function () { report(response.status || 0, 0); });
            }, function () { report(0, 0); });
            return answer;
        };
        wrapped.__kvWrapped = true;
        window.fetch = wrapped;
    }

    var resourceFields = ['duration', 'startTime', 'redirectStart', 'redirectEnd', 'fetchStart',
        'domainLookupStart', 'domainLookupEnd', 'connectStart', 'connectEnd', 'secureConnectionStart',
        'requestStart', 'responseStart', 'responseEnd'];
    // One report per resource the page loaded (its pictures, style sheets, scripts): the entry's
    // type, what asked for it, its marks, and its address last (an address may hold a '|').
    function reportResources(b) {
        var performance = window.performance;
        if (!performance || typeof performance.getEntriesByType !== 'function') return;
        var entries = performance.getEntriesByType('resource') || [];
        // A page of very many resources reports its first ones only.
        for (var i = 0; i < entries.length && i < 200; i++) {
            var entry = entries[i];
            var values = [String(entry.entryType || ''), String(entry.initiatorType || '')];
            for (var j = 0; j < resourceFields.length; j++) {
                var value = entry[resourceFields[j]];
                values.push(typeof value === 'number' && isFinite(value) ? value.toFixed(3) : '0');
            }
            values.push(String(entry.name || ''));
            b.onPushResData(key, pageUrl(), values.join('|'));
        }
    }

    // The first screen's time needs the first paint, which may come after the load; a page that
    // does not paint within 3 s is reported without it.
    function afterPaint(f) {
        var done = false;
        function once() { if (!done) { done = true; f(); } }
        if (typeof loadState.whenPainted !== 'function' || loadState.firstPaint) return once();
        loadState.whenPainted(function () { setTimeout(once, 0); });
        setTimeout(once, 3000);
    }

    function report() {
        var b = bridge();
        if (!b) return;
        b.onPushPageData(key, pageUrl(), pageTiming());
        reportResources(b);
        reportErrors();
    }

    // Injected before the page's own scripts (a web view whose pages run elsewhere): the load's end
    // marks are there in the turn after the load event, and errors are heard by a listener, which a
    // handler the page sets later leaves in place.
    var early = typeof document !== 'undefined' && document.readyState === 'loading'
        && typeof window.addEventListener === 'function';
    function reportError(message, fileName, lineNo, colNo, error) {
        var b = bridge();
        if (b)
            b.onCollectJsError(key, String(fileName || ''), String(message || ''), lineNo || 0, colNo || 0,
                pageUrl(), error && error.stack ? String(error.stack) : '');
    }

    wrapAjax();
    wrapFetch();
    if (early)
        window.addEventListener('load', function () { setTimeout(function () { afterPaint(report); }, 0); });
    else
        setTimeout(function () { afterPaint(report); }, 0);
    loadState.closed = true;
    if (early) {
        // Script errors only: a picture or script that failed to load does not reach the window.
        window.addEventListener('error', function (event) {
            reportError(event.message, event.filename, event.lineno, event.colno, event.error);
        });
    } else {
        var previousError = window.onerror;
        window.onerror = function (message, fileName, lineNo, colNo, error) {
            reportError(message, fileName, lineNo, colNo, error);
            if (typeof previousError === 'function') return previousError.apply(this, arguments);
            return false;
        };
    }
})();
