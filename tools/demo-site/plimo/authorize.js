// The partner's authorisation: asks the partner for a code, then goes on to the callback page.
document.getElementById('authorize').addEventListener('click', function () {
  var button = this;
  button.disabled = true;
  fetch('/plimo/code').then(function (r) { return r.json(); }).then(function (answer) {
    window.location.href = '/plimo/codeCallback.htm?code=' + encodeURIComponent(answer.code);
  }).catch(function () {
    document.getElementById('message').textContent = '授权失败，请稍后再试。';
    button.disabled = false;
  });
});
