// The program's own view of one document, run in a script world of its own in the engine's web
// process: the page shares the document's elements with it but sees none of its names, so it can
// neither see, remove nor forge what is kept here. Evaluated once per document; its result is the
// object the extension keeps in that world as `launcher`.
//   documentNumber  the extension's number for this document (never used twice in the process)
//   clicked(n)      tells the program that subscribed element n was clicked
(function (documentNumber, clicked) {
  'use strict';

  // Elements are named by numbers of this document's own, from 1, kept with the element.
  var numbers = new WeakMap();
  var byNumber = new Map();
  var listeners = new Map();
  var next = 0;
  function numberOf(element) {
    var number = numbers.get(element);
    if (number === undefined) {
      number = ++next;
      numbers.set(element, number);
      byNumber.set(number, element);
    }
    return number;
  }

  return {
    document: documentNumber,

    // The document's elements in document order, at most `limit` of them:
    // [number, is a link, its address] each.
    elements: function (limit) {
      var all = document.getElementsByTagName('*');
      var out = [];
      for (var i = 0; i < all.length && out.length < limit; ++i) {
        var element = all[i];
        var link = element instanceof HTMLAnchorElement;
        out.push([numberOf(element), link, link ? element.href : '']);
      }
      return out;
    },

    // Reports the element's clicks (on), or no more (off). False for an element this document
    // never named.
    subscribe: function (number, on) {
      var element = byNumber.get(number);
      if (!element) return false;
      if (on && !listeners.has(number)) {
        var listener = function () { clicked(number); };
        listeners.set(number, listener);
        element.addEventListener('click', listener, true);
      } else if (!on && listeners.has(number)) {
        element.removeEventListener('click', listeners.get(number), true);
        listeners.delete(number);
      }
      return true;
    },

    // The document's load event, told with `loaded()`, heard before any listener of the
    // page's (this one is the first on the window, and a capturing one).
    watchLoad: function (loaded) {
      window.addEventListener('load', function () { loaded(); }, true);
    }
  };
})
