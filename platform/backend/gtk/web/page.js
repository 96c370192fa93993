// Injected at document start into every frame shown by the login launcher's browser control.
// It defines window.external as the launcher's object: each property read and each call is
// answered at once by the launcher (a synchronous request to its own URI scheme), and it tells
// the launcher when a frame's page arrives and has loaded, and when a subscribed link is clicked
// (messages the page sends without waiting).
(function () {
  'use strict';

  function report(message) {
    try {
      window.webkit.messageHandlers.tarnwick.postMessage(JSON.stringify(message));
    } catch (e) { /* the launcher is gone */ }
  }

  // Values cross as {t: kind, v: value}: undefined, null, booleans, numbers and strings; anything
  // else is undefined to the launcher.
  function toWire(value) {
    if (value === null) return { t: 'n' };
    switch (typeof value) {
      case 'boolean': return { t: 'b', v: value };
      case 'number': return { t: 'd', v: value };
      case 'string': return { t: 's', v: value };
      default: return { t: 'u' };
    }
  }
  function fromWire(wire) {
    if (!wire) return undefined;
    switch (wire.t) {
      case 'n': return null;
      case 'b': case 'd': case 's': return wire.v;
      default: return undefined;
    }
  }

  function ask(path) {
    var request = new XMLHttpRequest();
    request.open('GET', 'tarnwick-external://bridge/' + path, false);
    request.send(null);
    return JSON.parse(request.responseText);
  }

  // A name found to be a method stays one: its function is kept, and each call is one request.
  var methods = {};
  var external = new Proxy({}, {
    get: function (target, name) {
      if (typeof name !== 'string') return undefined;
      if (Object.prototype.hasOwnProperty.call(methods, name)) return methods[name];
      var answer = ask('read?name=' + encodeURIComponent(name));
      if (answer.kind === 'value') return fromWire(answer.value);
      if (answer.kind !== 'callable') return undefined;
      methods[name] = function () {
        var args = Array.prototype.map.call(arguments, toWire);
        return fromWire(ask('call?name=' + encodeURIComponent(name) +
                            '&args=' + encodeURIComponent(JSON.stringify(args))).value);
      };
      return methods[name];
    }
  });
  try {
    Object.defineProperty(window, 'external', { get: function () { return external; }, configurable: true });
  } catch (e) { /* a page that fixed its own window.external keeps it */ }

  // Elements are named for the launcher by a number of their own.
  var next = 0;
  var byId = {};
  window.__tarnwickElements = function () {
    return JSON.stringify(Array.prototype.map.call(document.all, function (element) {
      if (!element.__tarnwickId) { element.__tarnwickId = ++next; byId[next] = element; }
      return { id: element.__tarnwickId, link: element instanceof HTMLAnchorElement,
               href: element instanceof HTMLAnchorElement ? element.href : '' };
    }));
  };
  var listeners = {};
  window.__tarnwickSubscribe = function (id, on) {
    var element = byId[id];
    if (!element) return false;
    if (on && !listeners[id]) {
      listeners[id] = function () { report({ kind: 'click', id: id }); };
      element.addEventListener('click', listeners[id]);
    } else if (!on && listeners[id]) {
      element.removeEventListener('click', listeners[id]);
      delete listeners[id];
    }
    return true;
  };

  if (window !== window.top) {
    var frame = Math.random().toString(36).slice(2);
    report({ kind: 'before', frame: frame, url: location.href });
    report({ kind: 'committed', frame: frame, url: location.href });
    window.addEventListener('load', function () {
      report({ kind: 'complete', frame: frame, url: location.href });
    });
  }
})();
