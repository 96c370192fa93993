// Injected at document start into every frame shown by the login launcher's browser control.
// It defines window.external as the launcher's object: each property read and each call is
// answered at once by the launcher (a synchronous request to its own URI scheme), and it tells
// the launcher when a frame's page arrives and has loaded, and when a subscribed link is clicked,
// and the top page takes the launcher's commands (requests to the same scheme that the page does
// not wait for).
(function () {
  'use strict';

  // Requests to the launcher's scheme, not waited for unless asked: the launcher may run its own
  // loop while it handles one, and may then ask this page something.
  function send(path, onAnswer, waited) {
    try {
      var request = new XMLHttpRequest();
      request.open('GET', 'tarnwick-external://bridge/' + path, !waited);
      if (onAnswer) request.onload = function () { onAnswer(request.responseText); };
      request.send(null);
    } catch (e) { /* the launcher is gone */ }
  }
  // A click's report is the exception: the click may leave the page at once, and would take a
  // request still on its way with it. The launcher answers a report before it handles it, so the
  // page waits for no more than the request itself.
  // FIXME: a frame whose content security policy leaves the launcher's scheme out of what it
  // may connect to cannot report (nor can a top page take commands); running this half of the
  // script in a world of its own (webkit_user_script_new_for_world) would lift that.
  function report(message, waited) {
    send('report?m=' + encodeURIComponent(JSON.stringify(message)), null, waited);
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
  function elements() {
    return Array.prototype.map.call(document.all, function (element) {
      if (!element.__tarnwickId) { element.__tarnwickId = ++next; byId[next] = element; }
      return { id: element.__tarnwickId, link: element instanceof HTMLAnchorElement,
               href: element instanceof HTMLAnchorElement ? element.href : '' };
    });
  }
  var listeners = {};
  function subscribe(id, on) {
    var element = byId[id];
    if (!element) return false;
    if (on && !listeners[id]) {
      listeners[id] = function () { report({ kind: 'click', id: id }, true); };
      element.addEventListener('click', listeners[id]);
    } else if (!on && listeners[id]) {
      element.removeEventListener('click', listeners[id]);
      delete listeners[id];
    }
    return true;
  }

  // The top page takes the launcher's commands: one request always waits for them, and each
  // command numbered n is answered with a request of its own.
  function run(command) {
    switch (command.op) {
      case 'elements': return elements();
      case 'subscribe': return subscribe(command.id, command.on);
      default: return null;
    }
  }
  var listens = 0;
  function listen() {
    send('listen?k=' + (++listens), function (text) {
      var commands;
      try { commands = JSON.parse(text); } catch (e) { commands = []; }
      if (!Array.isArray(commands)) return; // told to stop: this document is gone
      commands.forEach(function (command) {
        var value = run(command);
        if (!command.quiet)
          send('answer?n=' + command.n + '&v=' + encodeURIComponent(JSON.stringify(value)));
      });
      listen();
    });
  }
  if (window === window.top) listen();

  if (window !== window.top) {
    var frame = Math.random().toString(36).slice(2);
    report({ kind: 'before', frame: frame, url: location.href });
    report({ kind: 'committed', frame: frame, url: location.href });
    window.addEventListener('load', function () {
      report({ kind: 'complete', frame: frame, url: location.href });
    });
  }
})();
