// Reads a plural expression by recursive descent, one function per level
// of C's precedence, into a flat list of nodes; evaluates it by walking them.
#include "cli/PluralRule.h"

#include <cctype>

namespace norwelt::cli {
namespace {

// Deeper than any language's rule, shallow enough for any stack.
constexpr int MaxDepth = 64;
// A chain such as n+n+n does not raise the parser's depth, yet each operator nests the tree one
// level deeper on its left. This cap is what bounds the recursion of Evaluate for such chains.
constexpr std::size_t MaxNodes = 1000;

// Each level returns the index of its subtree's root, or nothing on failure, which its callers
// pass up. Operands are added before the operator that uses them, so a node links only to lower
// indices and evaluation must end. Depth grows only at parentheses, "!" and the branches of "?:",
// where the grammar recurses into itself.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  std::optional<std::uint32_t> Whole(std::vector<PluralRule::Node>& nodes) {
    nodes_ = &nodes;
    const auto root = Conditional(0);
    SkipSpaces();
    // The expression must use up the text: "n 1" parses as n, stops before the 1 and is refused.
    if (!root || failed_ || at_ != text_.size()) return std::nullopt;
    return root;
  }

 private:
  using Op = PluralRule::Node::Op;

  void SkipSpaces() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }
  // Takes the operator when it comes next; "<" is not taken from "<=", nor
  // "!" from "!=".
  bool Take(std::string_view op) {
    // Spaces are consumed even when the operator then does not match, so at_ may move on a false
    // return.
    SkipSpaces();
    if (text_.substr(at_, op.size()) != op) return false;
    const char after = at_ + op.size() < text_.size() ? text_[at_ + op.size()] : '\0';
    if ((op == "<" || op == ">" || op == "!") && after == '=') return false;
    at_ += op.size();
    return true;
  }
  // Links are indices, not pointers, because push_back may move the nodes; they also stay valid
  // when the rule is copied.
  std::optional<std::uint32_t> Add(PluralRule::Node node) {
    if (nodes_->size() >= MaxNodes) {
      failed_ = true;
      return std::nullopt;
    }
    nodes_->push_back(node);
    return static_cast<std::uint32_t>(nodes_->size() - 1);
  }
  // A missing operand, as in "n +", gives an empty result, which becomes the caller's left side
  // and ends its loop.
  std::optional<std::uint32_t> Binary(Op op, std::optional<std::uint32_t> a, std::optional<std::uint32_t> b) {
    if (!a || !b) return std::nullopt;
    return Add({op, 0, *a, *b, 0});
  }

  // condition ? a : b, right to left.
  std::optional<std::uint32_t> Conditional(int depth) {
    // 64 nested parentheses still parse; the 65th arrives here with depth 65 and fails the whole
    // expression.
    if (depth > MaxDepth) return std::nullopt;
    const auto condition = Or(depth);
    if (!condition || !Take("?")) return condition;
    const auto a = Conditional(depth + 1);
    if (!a || !Take(":")) return std::nullopt;
    // A further "?" belongs to this branch: "n==1 ? 0 : n==2 ? 1 : 2" gives 1 for n = 2 and 2 for
    // n = 5.
    const auto b = Conditional(depth + 1);
    if (!b) return std::nullopt;
    return Add({Op::Choice, 0, *condition, *a, *b});
  }
  std::optional<std::uint32_t> Or(int depth) {
    auto left = And(depth);
    while (left && Take("||")) left = Binary(Op::Or, left, And(depth));
    return left;
  }
  std::optional<std::uint32_t> And(int depth) {
    auto left = Equality(depth);
    while (left && Take("&&")) left = Binary(Op::And, left, Equality(depth));
    return left;
  }
  std::optional<std::uint32_t> Equality(int depth) {
    auto left = Relation(depth);
    while (left) {
      if (Take("==")) {
        left = Binary(Op::Equal, left, Relation(depth));
      } else if (Take("!=")) {
        left = Binary(Op::NotEqual, left, Relation(depth));
      } else {
        break;
      }
    }
    return left;
  }
  std::optional<std::uint32_t> Relation(int depth) {
    auto left = Sum(depth);
    while (left) {
      if (Take("<=")) {
        left = Binary(Op::LessEqual, left, Sum(depth));
      } else if (Take(">=")) {
        left = Binary(Op::GreaterEqual, left, Sum(depth));
      } else if (Take("<")) {
        left = Binary(Op::Less, left, Sum(depth));
      } else if (Take(">")) {
        left = Binary(Op::Greater, left, Sum(depth));
      } else {
        break;
      }
    }
    return left;
  }
  std::optional<std::uint32_t> Sum(int depth) {
    auto left = Product(depth);
    // Folding each result into the left side groups from the left: 10-4-3 is (10-4)-3 = 3, where
    // recursion on the right would give 9.
    while (left) {
      if (Take("+")) {
        left = Binary(Op::Add, left, Product(depth));
      } else if (Take("-")) {
        left = Binary(Op::Subtract, left, Product(depth));
      } else {
        break;
      }
    }
    return left;
  }
  std::optional<std::uint32_t> Product(int depth) {
    auto left = Unary(depth);
    while (left) {
      if (Take("*")) {
        left = Binary(Op::Multiply, left, Unary(depth));
      } else if (Take("/")) {
        left = Binary(Op::Divide, left, Unary(depth));
      } else if (Take("%")) {
        left = Binary(Op::Modulo, left, Unary(depth));
      } else {
        break;
      }
    }
    return left;
  }
  std::optional<std::uint32_t> Unary(int depth) {
    if (depth > MaxDepth) return std::nullopt;
    // The operand is another unary, not a whole expression, so "!n%10" means (!n)%10.
    if (Take("!")) {
      const auto operand = Unary(depth + 1);
      if (!operand) return std::nullopt;
      return Add({Op::Not, 0, *operand, 0, 0});
    }
    return Primary(depth);
  }
  std::optional<std::uint32_t> Primary(int depth) {
    SkipSpaces();
    if (at_ >= text_.size()) return std::nullopt;
    const char c = text_[at_];
    if (c == 'n') {
      ++at_;
      return Add({Op::N, 0, 0, 0, 0});
    }
    if (c >= '0' && c <= '9') {
      std::uint64_t value = 0;
      while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
        // Checked before the multiplication, with room for a 9 as the next digit, so the value
        // cannot wrap around.
        if (value > (UINT64_MAX - 9) / 10) return std::nullopt;
        value = value * 10 + static_cast<unsigned>(text_[at_] - '0');
        ++at_;
      }
      return Add({Op::Number, value, 0, 0, 0});
    }
    if (c == '(') {
      ++at_;
      // Starts again at the lowest precedence. Parentheses get no node; the shape of the tree
      // keeps the grouping.
      const auto inside = Conditional(depth + 1);
      if (!inside || !Take(")")) return std::nullopt;
      return inside;
    }
    return std::nullopt;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  bool failed_ = false;
  std::vector<PluralRule::Node>* nodes_ = nullptr;
};

// The text after "name=" in a header, up to ";" or the line's end, spaces
// allowed before "=" ("plural" in "nplurals=" is followed by "s", not "=").
std::optional<std::string_view> Field(std::string_view header, std::string_view name) {
  for (std::size_t at = header.find(name); at != std::string_view::npos; at = header.find(name, at + 1)) {
    std::size_t i = at + name.size();
    while (i < header.size() && header[i] == ' ') ++i;
    if (i >= header.size() || header[i] != '=') continue;
    ++i;
    const std::size_t end = header.find_first_of(";\n", i);
    // A view into the header, valid only as long as the header's text.
    return header.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i);
  }
  return std::nullopt;
}

}  // namespace

// n != 1
PluralRule::PluralRule() : nodes_{{Node::N, 0, 0, 0, 0}, {Node::Number, 1, 0, 0, 0}, {Node::NotEqual, 0, 0, 1, 0}}, root_(2) {}

std::optional<PluralRule> PluralRule::FromHeader(std::string_view pluralForms) {
  const auto count = Field(pluralForms, "nplurals");
  const auto expression = Field(pluralForms, "plural");
  if (!count || !expression) return std::nullopt;
  unsigned forms = 0;
  std::size_t digits = 0;
  for (const char c : *count) {
    if (c == ' ') continue;
    // At most three digits keep the sum from overflowing. With no digits the count stays 0, which
    // FromExpression refuses.
    if (c < '0' || c > '9' || ++digits > 3) return std::nullopt;
    forms = forms * 10 + static_cast<unsigned>(c - '0');
  }
  return FromExpression(*expression, forms);
}

std::optional<PluralRule> PluralRule::FromExpression(std::string_view expression, unsigned forms) {
  if (forms < 1 || forms > 100) return std::nullopt;
  PluralRule rule;
  rule.forms_ = forms;
  // The default constructor has filled in the nodes of n != 1; they must not count towards the
  // limit of the new expression.
  rule.nodes_.clear();
  const auto root = Parser(expression).Whole(rule.nodes_);
  if (!root) return std::nullopt;
  rule.root_ = *root;
  return rule;
}

unsigned PluralRule::FormFor(std::uint64_t n) const {
  const std::uint64_t form = Evaluate(root_, n);
  // A result outside the declared forms falls back to form 0: with two forms, a result of 3 gives
  // 0.
  return form < forms_ ? static_cast<unsigned>(form) : 0;
}

std::uint64_t PluralRule::Evaluate(std::uint32_t index, std::uint64_t n) const {
  const Node& node = nodes_[index];
  // Operands are evaluated on demand, so a node's unused links, set to 0, are never followed.
  const auto a = [&] { return Evaluate(node.A, n); };
  const auto b = [&] { return Evaluate(node.B, n); };
  switch (node.What) {
    case Node::Number: return node.Value;
    case Node::N: return n;
    case Node::Not: return a() == 0;
    case Node::Multiply: return a() * b();
    case Node::Divide: {
      // The divisor comes first, so a zero yields 0 instead of undefined behaviour.
      const std::uint64_t divisor = b();
      return divisor == 0 ? 0 : a() / divisor;
    }
    case Node::Modulo: {
      const std::uint64_t divisor = b();
      return divisor == 0 ? 0 : a() % divisor;
    }
    case Node::Add: return a() + b();
    // Unsigned, so 0 - 1 wraps to the largest value rather than going negative.
    case Node::Subtract: return a() - b();
    case Node::Less: return a() < b();
    case Node::Greater: return a() > b();
    case Node::LessEqual: return a() <= b();
    case Node::GreaterEqual: return a() >= b();
    case Node::Equal: return a() == b();
    case Node::NotEqual: return a() != b();
    // As in C, the right side is evaluated only when the left does not decide, and the result is 0
    // or 1.
    case Node::And: return a() != 0 && b() != 0;
    case Node::Or: return a() != 0 || b() != 0;
    case Node::Choice: return a() != 0 ? b() : Evaluate(node.C, n);
  }
  return 0;
}

}  // namespace norwelt::cli
