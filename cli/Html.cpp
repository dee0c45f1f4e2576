// The page's frame: its style and script are fixed texts, so the policy
// may allow inline ones and nothing else; every name inside is escaped.
#include "cli/Html.h"

#include "engine/files/TextCodec.h"

namespace norwelt::cli {
namespace {

// Writes the fixed parts of a self-contained HTML page onto the end of a string, and escapes the
// texts that go between them. AppendPageStart leaves the main element open, the caller adds its
// content, and AppendPageEnd closes it and adds the script, so the calls must come in that order.
// Words passed in go through AppendHtml, while Style and Script are copied raw. These two find the
// markup by class, id and attributes such as data-name, data-label and data-value, so a name
// changed in one place has to change in the others.
constexpr std::string_view Style = R"(
:root { color-scheme: light dark; --bad: #b3261e; --unsure: #8a5a00; --good: #1b6e2a; --line: #8888; }
* { box-sizing: border-box; }
body { font: 16px/1.45 system-ui, sans-serif; margin: 0 auto; max-width: 72rem; padding: 0 1rem 2rem; overflow-wrap: break-word; }
h1 { font-size: 1.5rem; } h2 { font-size: 1.25rem; margin-top: 2rem; } h3 { font-size: 1.05rem; }
table { border-collapse: collapse; width: 100%; }
.table { overflow-x: auto; }
th, td { border-bottom: 1px solid var(--line); padding: .3rem .5rem; text-align: left; vertical-align: top; }
td.number, th.number { text-align: right; white-space: nowrap; }
code, .path { font-family: ui-monospace, monospace; font-size: .92em; overflow-wrap: anywhere; }
.outcome { font-weight: 600; white-space: nowrap; }
.outcome::before { display: inline-block; width: 1.2em; }
.unplayable { color: var(--bad); } .unplayable::before { content: "\2716"; }
.unverified, .degraded { color: var(--unsure); } .unverified::before, .degraded::before { content: "?"; }
.playable { color: var(--good); } .playable::before { content: "\2714"; }
details.item { border-left: 3px solid var(--line); margin: .25rem 0; padding: .1rem .6rem; }
details.item > summary { cursor: pointer; }
details.item ul { margin: .3rem 0; padding-left: 1.2rem; }
.tools[hidden] { display: none; }
.tools { display: flex; flex-wrap: wrap; gap: .5rem; align-items: center; margin: 1rem 0; }
.tools input { font: inherit; min-width: 0; flex: 1 1 12rem; padding: .3rem; }
.tools button { font: inherit; padding: .3rem .7rem; }
.filtered { display: none; }
.meta { color: GrayText; font-size: .9rem; }
.kind { font-variant: small-caps; }
ul.files, ul.names, ul.faults { margin: 0; padding-left: 1.1rem; }
ul.names { columns: 16rem; }
ul.candidates { margin: .15rem 0 .3rem; padding-left: 1.1rem; list-style: "\2192  "; font-size: .92em; }
table.packs th[scope=row] { min-width: 13rem; }
table.packs td:last-child { min-width: 18rem; }
td.number details { display: inline-block; text-align: left; }
th button { font: inherit; font-weight: 700; background: none; border: 0; padding: 0; color: inherit; cursor: pointer; text-align: inherit; }
th[aria-sort=ascending] button::after { content: " \25B2"; }
th[aria-sort=descending] button::after { content: " \25BC"; }
h3 .outcome { font-size: .9rem; margin-left: .4rem; }
section.route { border-top: 2px solid var(--line); margin-top: 2.5rem; }
@media (max-width: 40rem) {
  body { padding: 0 .6rem 1.5rem; font-size: 15px; }
  /* Each row of a table a block of its own, each cell said with its header. */
  table.sortable, table.sortable tbody, table.sortable tr, table.sortable td, table.sortable th[scope=row] { display: block; min-width: 0; }
  table.sortable caption { display: block; text-align: left; }
  table.sortable thead { position: absolute; width: 1px; height: 1px; overflow: hidden; clip-path: inset(50%); }
  table.sortable tr { border-bottom: 1px solid var(--line); padding: .4rem 0; }
  table.sortable td, table.sortable th { border: 0; padding: .1rem 0; text-align: left; }
  table.sortable td[data-label]::before { content: attr(data-label) " "; font-weight: 600; }
  table.routes td { display: inline-block; margin-right: .9rem; }
  table.packs td:last-child { min-width: 0; }
  ul.names { columns: auto; }
}
@media print {
  .tools { display: none; }
  details.item, tr { break-inside: avoid; }
  a { color: inherit; }
  .table { overflow: visible; }
  section.route { break-before: page; }
}
)";

// Folding is <details>'s own; the script adds the filter, the buttons, the
// sorting of a table by the column whose header is clicked (by each cell's
// data-value when it has one, in natural order otherwise), and unfolds
// everything before printing.
constexpr std::string_view Script = R"(
(function () {
  var tools = document.getElementById('tools');
  var box = document.getElementById('filter');
  var items = document.querySelectorAll('[data-name]');
  tools.hidden = false;
  box.addEventListener('input', function () {
    var wanted = box.value.trim().toLocaleLowerCase();
    for (var i = 0; i < items.length; ++i) {
      var name = items[i].getAttribute('data-name').toLocaleLowerCase();
      items[i].classList.toggle('filtered', wanted !== '' && name.indexOf(wanted) < 0);
    }
  });
  function fold(open) {
    var all = document.querySelectorAll('details');
    for (var i = 0; i < all.length; ++i) all[i].open = open;
  }
  document.getElementById('unfold').addEventListener('click', function () { fold(true); });
  document.getElementById('fold').addEventListener('click', function () { fold(false); });
  window.addEventListener('beforeprint', function () { fold(true); });
  var tables = document.querySelectorAll('table.sortable');
  for (var t = 0; t < tables.length; ++t) sortable(tables[t]);
  function sortable(table) {
    var heads = table.tHead.rows[0].cells;
    for (var c = 0; c < heads.length; ++c) {
      var button = document.createElement('button');
      button.type = 'button';
      while (heads[c].firstChild) button.appendChild(heads[c].firstChild);
      heads[c].appendChild(button);
      button.addEventListener('click', sorter(table, c));
    }
  }
  function key(row, column) {
    var cell = row.cells[column];
    if (!cell) return '';
    var value = cell.getAttribute('data-value');
    return value !== null ? Number(value) : cell.textContent;
  }
  function sorter(table, column) {
    return function () {
      var head = table.tHead.rows[0].cells[column];
      var down = head.getAttribute('aria-sort') !== 'descending';
      var heads = table.tHead.rows[0].cells;
      for (var h = 0; h < heads.length; ++h) heads[h].removeAttribute('aria-sort');
      head.setAttribute('aria-sort', down ? 'descending' : 'ascending');
      var body = table.tBodies[0];
      var rows = Array.prototype.slice.call(body.rows);
      rows.sort(function (a, b) {
        var x = key(a, column), y = key(b, column);
        var order = typeof x === 'number' && typeof y === 'number' ? x - y
            : String(x).localeCompare(String(y), undefined, {numeric: true, sensitivity: 'base'});
        return down ? -order : order;
      });
      for (var r = 0; r < rows.length; ++r) body.appendChild(rows[r]);
    };
  }
})();
)";

}  // namespace

// Goes through the UTF-8 byte by byte, which cannot split a character: the five escaped ones are
// ASCII, and the bytes of a longer sequence all have the high bit set. "A&B", three bytes, comes
// out as seven. Give it plain text and only once, since an ampersand that is already part of an
// entity would be escaped again and the entity would show on the page.
void AppendHtml(std::string& out, std::u16string_view text) {
  // The text is made showable before the escaping, so that whatever these calls put into it is
  // escaped as well.
  const std::string utf8 = Utf16ToUtf8(ShownLine(ShownText(text)));
  for (const char c : utf8) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out.push_back(c);
    }
  }
}

std::string Html(std::u16string_view text) {
  std::string out;
  AppendHtml(out, text);
  return out;
}

void AppendPageStart(std::string& out, const PageFrameWords& words) {
  out += "<!doctype html>\n<html lang=\"";
  // This value stands inside double quotes; it cannot end the attribute early because AppendHtml
  // escapes the quote too.
  AppendHtml(out, words.Language);
  out += "\">\n<head>\n<meta charset=\"utf-8\">\n";
  // Nothing from anywhere: no network, no other file; the inline style and script only.
  out += "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
         "style-src 'unsafe-inline'; script-src 'unsafe-inline'; img-src data:\">\n";
  // Without this line a phone lays the page out at a desktop's width and then shrinks it, and the
  // style's rules for screens under 40rem would not apply.
  out += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
  AppendHtml(out, words.Title);
  out += "</title>\n<style>";
  // Copied raw because a browser does not decode entities inside a style element: an escaped ">"
  // or quote would break the rules. For the same reason the text must not contain the element's
  // closing tag.
  out += Style;
  out += "</style>\n</head>\n<body>\n<header>\n<h1>";
  AppendHtml(out, words.Title);
  // The bar starts hidden and the script's first action on the page is to show it. The style needs
  // its own rule for .tools[hidden], as the display: flex of .tools would otherwise override the
  // attribute. The script looks up the ids tools, filter, unfold and fold without testing the
  // result, so a missing one stops it there, and with it the sorting set up further down.
  out += "</h1>\n<div class=\"tools\" id=\"tools\" hidden>\n<label for=\"filter\">";
  AppendHtml(out, words.Filter);
  out += "</label>\n<input type=\"search\" id=\"filter\" placeholder=\"";
  AppendHtml(out, words.FilterHint);
  out += "\">\n<button type=\"button\" id=\"unfold\">";
  AppendHtml(out, words.UnfoldAll);
  out += "</button>\n<button type=\"button\" id=\"fold\">";
  AppendHtml(out, words.FoldAll);
  out += "</button>\n</div>\n</header>\n<main>\n";
}

void AppendPageEnd(std::string& out) {
  out += "</main>\n<script>";
  // Placed after the content because the script runs at once and collects the named items and
  // sortable tables a single time. Each table.sortable needs a head with a row and a body; only
  // the first body is sorted. The first click on a column sorts downwards and the next one
  // upwards: 3, 10, 7 becomes 10, 7, 3 and then 3, 7, 10. A cell's data-value is compared as a
  // number, so it must hold one.
  out += Script;
  out += "</script>\n</body>\n</html>\n";
}

}  // namespace norwelt::cli
