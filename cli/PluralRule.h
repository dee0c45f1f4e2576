// A catalog's plural rule: the "plural=" expression of its Plural-Forms
// header, which says which of a message's forms goes with a number. It is
// the C subset that gettext reads: n, decimal numbers, parentheses, ! * / %
// + - < > <= >= == != && || and ?:, with C's precedence, over unsigned
// integers. A translator writes it once for their language; no code knows
// any language's rule.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace norwelt::cli {

class PluralRule {
 public:
  // English's rule: form 0 for 1, form 1 for any other number.
  PluralRule();
  // The rule of a Plural-Forms header ("nplurals=3; plural=(n==1 ? 0 : ...);"),
  // or nothing when it cannot be read: no nplurals between 1 and 100, no
  // plural expression, or an expression that is not one whole expression
  // of the subset above (nested deeper than a person writes them).
  static std::optional<PluralRule> FromHeader(std::string_view pluralForms);
  // The expression alone, for `forms` forms.
  static std::optional<PluralRule> FromExpression(std::string_view expression, unsigned forms);

  // The form for n: the expression's value, or 0 when the value names no
  // form (as gettext does). Division by zero gives 0.
  unsigned FormFor(std::uint64_t n) const;
  unsigned Forms() const { return forms_; }

  // One operation of the expression: nodes refer to earlier ones by index.
  struct Node {
    enum Op : std::uint8_t {
      Number, N, Not, Multiply, Divide, Modulo, Add, Subtract,
      Less, Greater, LessEqual, GreaterEqual, Equal, NotEqual, And, Or, Choice,
    };
    Op What = Number;
    std::uint64_t Value = 0;
    std::uint32_t A = 0, B = 0, C = 0;
  };

 private:
  std::uint64_t Evaluate(std::uint32_t node, std::uint64_t n) const;

  unsigned forms_ = 2;
  std::vector<Node> nodes_;
  std::uint32_t root_ = 0;
};

}  // namespace norwelt::cli
