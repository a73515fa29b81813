// Harness expectations on values and the log: a field of a type (class-wide or of its
// instance) compared with a value, a logged line, and the world-state hash.
#include "engine/platform/harness_internal.h"

namespace gw::harness {
namespace {

// Text comes back quoted, so the string "5" reads differently from the number 5 in a failure
// message; numbers of either type are formatted as double.
std::string ScalarText(const FieldValue::Scalar& v) {
  return std::visit(
      [](const auto& x) -> std::string {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::string>)
          return Quote(x);
        else if constexpr (std::is_same_v<T, bool>)
          return x ? "true" : "false";
        else
          return FormatNumber(double(x));
      },
      v);
}

// Compares a field's value with the word of the line, by the field's type.
Check CompareField(const FieldValue& v, Op op, const ScriptWord& want, Check check) {
  const bool equality = op == Op::Eq || op == Op::Ne;
  std::string error;
  // A reference compares only with the bare word null. The quoted word "null" is text and is
  // refused, as are ordering operators.
  if (v.kind == FieldValue::Kind::Ref) {
    check.got = v.ref ? "a reference" : "null";
    if (!equality || want.text != "null" || want.quoted)
      check.error = check.expected + ": a reference compares with == null or != null";
    else
      check.holds = (v.ref == nullptr) == (op == Op::Eq);
    return check;
  }
  // An indexed list element has already been turned into a scalar or reference by ReadTypeField,
  // so whole lists, vectors and missing fields end here.
  if (v.kind != FieldValue::Kind::Scalar) {
    check.error = check.expected + ": the field holds a " + v.typeName + "; expect.static compares numbers, " +
                  "true/false, text and references";
    return check;
  }
  check.got = ScalarText(v.scalar);
  if (const auto* s = std::get_if<std::string>(&v.scalar)) {
    if (!equality) check.error = check.expected + ": text compares with == or != only";
    // Matching the equality result against "is the operator ==" serves both operators: for != with
    // "a" and "b", false == false holds.
    check.holds = (*s == want.text) == (op == Op::Eq);
  } else if (const auto* b = std::get_if<bool>(&v.scalar)) {
    const auto w = ParseBool(want, error);
    if (!equality || !w) check.error = check.expected + ": true/false compares with == or != and true or false";
    // w is tested first because a word that failed to parse leaves nothing to dereference.
    check.holds = w && (*b == *w) == (op == Op::Eq);
  } else {
    // Only int and float may reach this branch; std::get would throw on another alternative. Both
    // widen to double exactly.
    const double got = std::holds_alternative<int>(v.scalar) ? std::get<int>(v.scalar) : std::get<float>(v.scalar);
    const auto w = ParseFloat(want, error);
    if (!w) check.error = check.expected + ": " + error;
    check.holds = w && Compare(got, op, *w);
  }
  return check;
}

// The type, name and operator are checked while the script compiles. The field is looked up when
// the check runs, since it may belong to an instance that exists only then.
std::optional<Expectation> CompileStatic(Args args, std::string& error) {
  auto name = ParseFieldName(args[0].text, error);
  if (!name) return std::nullopt;
  const TypeInfo* type = FindType(name->type, error);
  if (!type) return std::nullopt;
  auto op = ParseOp(args[1], error);
  if (!op) return std::nullopt;
  // The words are copied but the type is held by pointer, so the TypeInfo must outlive the
  // expectation.
  return [type, name = *name, op = *op, want = args[2]] {
    Check check{false, name.Text() + " " + OpText(op) + " " + (want.quoted ? Quote(want.text) : want.text), {}, {}};
    FieldRead read = ReadTypeField(*type, name);
    if (!read.error.empty()) {
      check.error = read.error;
      return check;
    }
    return CompareField(read.value, op, want, std::move(check));
  };
}

std::optional<Expectation> CompileLog(Args args, std::string&) {
  return [text = args[0].text] {
    const bool found = LogContains(text);
    return Check{found,
                 "a log line containing " + Quote(text),
                 found ? "one" : "none in " + std::to_string(LogHistory().size()) + " lines",
                 {}};
  };
}

// `expect.hash VALUE`: the world-state hash as print.hash shows it ("0x" and 16 hex digits).
std::optional<Expectation> CompileHash(Args args, std::string& error) {
  const std::string& want = args[0].text;
  // 18 characters are the 0x prefix plus 16 digits. The digit search starts at index 2 to skip the
  // x. Uppercase digits are refused because the check below compares plain text.
  const bool shaped =
      want.size() == 18 && want.starts_with("0x") && want.find_first_not_of("0123456789abcdef", 2) == std::string::npos;
  if (!shaped) {
    error = "expect.hash: " + Quote(want) + " is not a hash as print.hash shows it (0x and 16 hex digits)";
    return std::nullopt;
  }
  return [want] {
    const std::string got = HashText(WorldHash());
    return Check{got == want, "world hash " + want, got, {}};
  };
}

}  // namespace

// The compile functions index args without checking its size, so the word counts in each row must
// cover what they read: CompileStatic uses args[0] to args[2].
void AddExpectCommands(CommandTable& table) {
  table.expectations.push_back({"static", "static Type.field OP VALUE", 3, 3, CompileStatic});
  table.expectations.push_back({"log", "log \"TEXT\"", 1, 1, CompileLog});
  table.expectations.push_back({"hash", "hash VALUE", 1, 1, CompileHash});
}

}  // namespace gw::harness
