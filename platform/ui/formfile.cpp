/*
 * Turns form descriptions into live components in two stages: TParser reads the text into a tree
 * of TFormNode with typed TValue properties, and TBuilder walks that tree to create, parent and
 * configure components on a form. The stages share nothing but the tree, so syntax errors surface
 * before any component exists. TValue's readers check the kind of a value only when a component
 * asks for it, and TBuilder adds file, line and property name to what they throw. Two registries
 * serve the callers: form texts by name and component factories by class name.
 */
#include "platform/ui/formfile.h"

#include <cctype>
#include <map>
#include <set>

#include "platform/core/text.h"
#include "platform/ui/buttons.h"
#include "platform/ui/forms.h"
#include "platform/ui/standard.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/timer.h"

// Defined by the generated source that holds the files of forms/.
void RegisterEmbeddedForms();

// ---- values -----------------------------------------------------------------------

std::string TValue::Describe() const {
  // Renders the value much as a description writes it, for the error messages below: a set of
  // fsBold and fsItalic gives [fsBold, fsItalic].
  switch (kind) {
    case Number: return std::to_string(number);
    case String: return "\"" + text + "\"";
    case Ident: return text;
    case Set: {
      std::string s = "[";
      for (size_t i = 0; i < items.size(); ++i) s += (i ? ", " : "") + items[i];
      return s + "]";
    }
  }
  return "";
}

// The typed readers do not convert between kinds: a quoted "5" is a String and is refused here.
int TValue::AsInt() const {
  if (kind != Number) throw TFormError("a number is needed, not " + Describe());
  return static_cast<int>(number);
}

// Letter case does not matter here, unlike in AsEnum, which compares the exact spelling.
bool TValue::AsBool() const {
  if (kind == Ident && plat::SameText(text, "True")) return true;
  if (kind == Ident && plat::SameText(text, "False")) return false;
  throw TFormError("True or False is needed, not " + Describe());
}

const std::string& TValue::AsString() const {
  if (kind != String) throw TFormError("a text in quotes is needed, not " + Describe());
  return text;
}

const std::string& TValue::AsIdent() const {
  if (kind != Ident) throw TFormError("a name is needed, not " + Describe());
  return text;
}

// A colour may be a number or an unquoted name that ColorFromString knows; a quoted name is
// refused.
TColor TValue::AsColor() const {
  if (kind == Number) return static_cast<TColor>(number);
  TColor c = 0;
  if (kind == Ident && ColorFromString(text, c)) return c;
  throw TFormError("a colour is needed, not " + Describe());
}

const std::vector<std::string>& TValue::AsSet() const {
  if (kind != Set) throw TFormError("a set in brackets is needed, not " + Describe());
  return items;
}

// The result is a position that callers cast straight to an enum, so the names must be listed in
// the enum's own order. For {"wsNormal", "wsMinimized", "wsMaximized"}, the identifier wsMaximized
// gives 2.
int TValue::AsEnum(std::initializer_list<const char*> names) const {
  if (kind == Ident) {
    int i = 0;
    for (const char* n : names) {
      if (text == n) return i;
      ++i;
    }
  }
  std::string list;
  for (const char* n : names) list += (list.empty() ? "" : ", ") + std::string(n);
  throw TFormError("one of " + list + " is needed, not " + Describe());
}

// The pointer leads into the table, so it is good only while the table lives. Null means that no
// method was added under exactly this name.
const THandler* THandlerTable::Find(const std::string& name) const {
  auto it = table_.find(name);
  return it == table_.end() ? nullptr : &it->second;
}

// ---- parsing ----------------------------------------------------------------------

namespace {

// The number counts from 1 and is kept with the text because blank and comment lines are skipped,
// while errors must still point at the right place.
struct TLine {
  std::string text;
  int number;
};

// Recursive descent over whole lines: pos_ is the next unread line, and each ParseObject call
// consumes from its object line through the matching end. The first error throws, so there is no
// partial result.
class TParser {
 public:
  TParser(const std::string& text, const std::string& file) : file_(file) {
    int n = 0;
    size_t i = 0;
    while (i <= text.size()) {
      size_t end = text.find_first_of("\r\n", i);
      if (end == std::string::npos) end = text.size();
      ++n;
      lines_.push_back({text.substr(i, end - i), n});
      if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
        ++end;
      i = end + 1;
    }
  }

  // Exactly one top-level object is allowed, and only blank or comment lines may surround it.
  TFormNode ParseRoot() {
    SkipBlank();
    if (pos_ >= lines_.size()) Fail(lines_.empty() ? 1 : lines_.back().number, "the file is empty");
    TFormNode root = ParseObject();
    SkipBlank();
    if (pos_ < lines_.size()) Fail(lines_[pos_].number, "text after the form's last \"end\"");
    return root;
  }

 private:
  [[noreturn]] void Fail(int line, const std::string& what) const {
    throw TFormError(file_ + ":" + std::to_string(line) + ": " + what);
  }

  // A comment must start its line, apart from leading blanks; # or // further along is left in the
  // line as part of the property or value.
  static std::string Strip(const std::string& s) {
    std::string t = plat::Trim(s);
    if (t.rfind("#", 0) == 0 || t.rfind("//", 0) == 0) return "";
    return t;
  }

  void SkipBlank() {
    while (pos_ < lines_.size() && Strip(lines_[pos_].text).empty()) ++pos_;
  }

  // Nesting deeper than any form needs is refused before it can exhaust the stack.
  static constexpr int kMaxDepth = 64;

  // pos_ must be on an existing line, since the head is read unchecked; ParseRoot and the loop
  // below both test this first. The form itself has depth 1, so 64 levels pass and the 65th is
  // refused.
  TFormNode ParseObject(int depth = 1) {
    const TLine& head = lines_[pos_++];
    if (depth > kMaxDepth)
      Fail(head.number, "objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
    std::string t = Strip(head.text);
    if (t.rfind("object ", 0) != 0)
      Fail(head.number, "\"object Name: Class\" expected, found \"" + t + "\"");
    std::string rest = plat::Trim(t.substr(7));
    size_t colon = rest.find(':');
    if (colon == std::string::npos) Fail(head.number, "\"object Name: Class\" needs a colon");
    TFormNode node;
    node.name = plat::Trim(rest.substr(0, colon));
    node.className = plat::Trim(rest.substr(colon + 1));
    node.line = head.number;
    if (!IsName(node.name) || !IsName(node.className))
      Fail(head.number, "bad object name or class in \"" + t + "\"");
    while (true) {
      SkipBlank();
      if (pos_ >= lines_.size()) Fail(head.number, "object " + node.name + " has no \"end\"");
      const TLine& line = lines_[pos_];
      std::string s = Strip(line.text);
      if (s == "end") {
        ++pos_;
        return node;
      }
      // The line is not consumed here, because the nested call reads it as its own head.
      if (s.rfind("object ", 0) == 0) {
        node.children.push_back(ParseObject(depth + 1));
        continue;
      }
      ++pos_;
      // Only the first = splits the line, so a value may contain more of them: Caption = "a=b"
      // keeps its text whole.
      size_t eq = s.find('=');
      if (eq == std::string::npos) Fail(line.number, "\"Property = value\" expected, found \"" + s + "\"");
      TFormNode::Property p;
      p.name = plat::Trim(s.substr(0, eq));
      p.line = line.number;
      if (!IsDottedName(p.name)) Fail(line.number, "bad property name \"" + p.name + "\"");
      p.value = ParseValue(plat::Trim(s.substr(eq + 1)), line.number);
      node.properties.push_back(std::move(p));
    }
  }

  // The casts to unsigned char matter: isalpha and isalnum are undefined for negative values,
  // which bytes above 127 have where char is signed.
  static bool IsName(const std::string& s) {
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    for (char c : s)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
  }

  // Checks the pieces between dots one by one, so Font.Color passes, while Font..Color and a
  // trailing dot fail on an empty piece.
  static bool IsDottedName(const std::string& s) {
    size_t start = 0;
    while (true) {
      size_t dot = s.find('.', start);
      if (!IsName(s.substr(start, dot == std::string::npos ? std::string::npos : dot - start)))
        return false;
      if (dot == std::string::npos) return true;
      start = dot + 1;
    }
  }

  // The first character alone selects the kind: a quote or # starts a text, [ a set, a digit, - or
  // $ a number, and the rest must be a plain name. s must arrive trimmed, since its first and last
  // characters are tested directly.
  TValue ParseValue(const std::string& s, int line) {
    TValue v;
    if (s.empty()) Fail(line, "a value is missing");
    if (s[0] == '"' || s[0] == '#') {
      v.kind = TValue::String;
      // Pieces are gathered as UTF-8 and converted once at the end, so quoted parts and # codes
      // mix freely. Both "a"#10"b" and "a" + #10 + "b" give the same text.
      std::string utf8;
      size_t i = 0;
      while (i < s.size()) {
        if (s[i] == '"') {
          ++i;
          while (true) {
            if (i >= s.size()) Fail(line, "the text has no closing quote");
            if (s[i] == '"') {
              // A doubled quote stands for one quote inside the text: "a""b" is read as a"b.
              if (i + 1 < s.size() && s[i + 1] == '"') {
                utf8 += '"';
                i += 2;
                continue;
              }
              ++i;
              break;
            }
            utf8 += s[i++];
          }
        } else if (s[i] == '#') {
          size_t j = ++i;
          while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
          if (j == i) Fail(line, "# needs a character number");
          // The length is tested first, so stoi sees three digits at most and cannot overflow. It
          // also means that #0065 is refused although its value is small.
          if (j - i > 3 || std::stoi(s.substr(i, j - i)) > 255) Fail(line, "character number above 255");
          int code = std::stoi(s.substr(i, j - i));
          // Character numbers are Windows-1252 codes.
          utf8 += plat::Cp1252ToUtf8(std::string(1, static_cast<char>(code)));
          i = j;
        } else if (s[i] == '+' || s[i] == ' ') {
          ++i;
        } else {
          Fail(line, "unexpected \"" + s.substr(i) + "\" after a text");
        }
      }
      bool ok = true;
      v.text = plat::Utf8ToCp1252(utf8, &ok);
      if (!ok) Fail(line, "the text has characters outside Windows-1252");
      return v;
    }
    if (s[0] == '[') {
      v.kind = TValue::Set;
      if (s.back() != ']') Fail(line, "the set has no closing bracket");
      std::string inner = s.substr(1, s.size() - 2);
      size_t start = 0;
      // Empty items are dropped, so [] gives an empty set and [fsBold,] a single element. Order
      // and duplicates are kept as written.
      while (start <= inner.size()) {
        size_t comma = inner.find(',', start);
        std::string item = plat::Trim(
            inner.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (!item.empty()) {
          if (!IsName(item)) Fail(line, "bad set element \"" + item + "\"");
          v.items.push_back(item);
        }
        if (comma == std::string::npos) break;
        start = comma + 1;
      }
      return v;
    }
    if (s[0] == '-' || s[0] == '$' || std::isdigit(static_cast<unsigned char>(s[0]))) {
      v.kind = TValue::Number;
      bool negative = s[0] == '-';
      // The sign comes off first so that it works with hexadecimal too: for -$10, stoll gives 16
      // and the result is -16.
      std::string digits = negative ? s.substr(1) : s;
      try {
        size_t used = 0;
        long long n = digits.size() > 1 && digits[0] == '$' ? std::stoll(digits.substr(1), &used, 16)
                                                          : std::stoll(digits, &used, 10);
        // stoll stops quietly at the first character it cannot use, so used is compared with the
        // length: 12px uses 2 of 4 characters and is refused. A leading $ was cut off before the
        // call and is therefore not counted. On overflow stoll throws by itself, and the catch
        // turns both cases into a form error.
        if (used != digits.size() - (digits[0] == '$' ? 1 : 0)) throw std::invalid_argument(s);
        v.number = negative ? -n : n;
      } catch (const std::exception&) {
        Fail(line, "bad number \"" + s + "\"");
      }
      return v;
    }
    if (!IsName(s)) Fail(line, "bad value \"" + s + "\"");
    v.kind = TValue::Ident;
    v.text = s;
    return v;
  }

  std::string file_;
  std::vector<TLine> lines_;
  size_t pos_ = 0;
};

// This map and the next are function statics, created on first use, so a registration made from
// another file's static initialiser finds them ready.
std::map<std::string, std::string>& FormTexts() {
  static std::map<std::string, std::string> texts;
  return texts;
}

std::map<std::string, TComponentFactory>& ComponentClasses() {
  static std::map<std::string, TComponentFactory> classes;
  return classes;
}

// Runs on the first CreateComponent call. A class registered before that under one of these names
// is overwritten, whereas one registered afterwards replaces the standard class.
void RegisterStandardClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterComponentClass("TLabel", [](TComponent* o) { return new TLabel(o); });
  RegisterComponentClass("TPanel", [](TComponent* o) { return new TPanel(o); });
  RegisterComponentClass("TImage", [](TComponent* o) { return new TImage(o); });
  RegisterComponentClass("TShape", [](TComponent* o) { return new TShape(o); });
  RegisterComponentClass("TPaintBox", [](TComponent* o) { return new TPaintBox(o); });
  RegisterComponentClass("TSpeedButton", [](TComponent* o) { return new TSpeedButton(o); });
  RegisterComponentClass("TBitBtn", [](TComponent* o) { return new TBitBtn(o); });
  RegisterComponentClass("TTimer", [](TComponent* o) { return new TTimer(o); });
  RegisterComponentClass("TFormSizer", [](TComponent* o) { return new TFormSizer(o); });
  RegisterStandardControls();
}

}  // namespace

TFormNode ParseFormText(const std::string& text, const std::string& fileName) {
  return TParser(text, fileName).ParseRoot();
}

const std::string* FindFormText(const std::string& name) {
  // The built-in texts are registered on the first lookup only. The returned pointer stays good
  // while more texts are added, because map entries do not move, but registering the same name
  // again changes the text behind it.
  static bool embedded = false;
  if (!embedded) {
    embedded = true;
    RegisterEmbeddedForms();
  }
  auto it = FormTexts().find(name);
  return it == FormTexts().end() ? nullptr : &it->second;
}

void RegisterFormText(const std::string& name, std::string text) {
  FormTexts()[name] = std::move(text);
}

void RegisterComponentClass(const std::string& className, TComponentFactory factory) {
  ComponentClasses()[className] = std::move(factory);
}

// Null means that no factory is known under exactly this name; TBuilder turns that into an error
// with the line.
TComponent* CreateComponent(const std::string& className, TComponent* owner) {
  RegisterStandardClasses();
  auto it = ComponentClasses().find(className);
  return it == ComponentClasses().end() ? nullptr : it->second(owner);
}

// ---- building ---------------------------------------------------------------------

namespace {

// Serves a single BuildForm call: the form and the handler table are held by reference and must
// outlive it.
class TBuilder {
 public:
  TBuilder(TForm& form, const std::string& file, const THandlerTable& handlers)
      : form_(form), file_(file), handlers_(handlers) {}

  // Loading stays set until the whole tree exists and is cleared everywhere before the first
  // Loaded runs, so a Loaded that looks at another component finds it created and no longer
  // loading. Parents get Loaded before their children, the form comes last, and the Realign after
  // it works on the finished tree.
  void Build(const TFormNode& root) {
    form_.Name = root.name;
    form_.Loading = true;
    Apply(form_, root);
    for (const TFormNode& child : root.children) Create(child, &form_);
    form_.Loading = false;
    for (TComponent* c : created_) c->Loading = false;
    for (TComponent* c : created_) c->Loaded();
    form_.Loaded();
    if (auto* w = dynamic_cast<TWinControl*>(&form_)) w->Realign();
  }

 private:
  [[noreturn]] void Fail(int line, const std::string& what) const {
    throw TFormError(file_ + ":" + std::to_string(line) + ": " + what);
  }

  void Apply(TComponent& c, const TFormNode& node) {
    for (const TFormNode::Property& p : node.properties) {
      try {
        // On followed by a capital marks an event: OnClick is looked up among the handlers, while
        // a name like Only would go to SetProperty.
        if (p.name.size() > 2 && p.name.compare(0, 2, "On") == 0 &&
            std::isupper(static_cast<unsigned char>(p.name[2]))) {
          const std::string& handler = p.value.AsIdent();
          const THandler* h = handlers_.Find(handler);
          if (!h) Fail(p.line, "the form has no handler " + handler);
          if (!c.SetEvent(p.name, *h))
            Fail(p.line, std::string(c.ClassName()) + " " + node.name + " has no event " + p.name);
        } else if (!c.SetProperty(p.name, p.value)) {
          Fail(p.line, std::string(c.ClassName()) + " " + node.name + " has no property " + p.name);
        }
      } catch (const TFormError& e) {
        std::string what = e.what();
        // Errors from Fail already carry file and line and pass unchanged. Those thrown by a
        // TValue reader or by THandler::As lack them and get the position and property name here.
        if (what.rfind(file_ + ":", 0) == 0) throw;
        Fail(p.line, node.name + "." + p.name + ": " + what);
      } catch (const std::exception& e) {
        // A conversion of the value that failed: a form error all the same.
        Fail(p.line, node.name + "." + p.name + ": " + e.what());
      }
    }
  }

  void Create(const TFormNode& node, TComponent* parent) {
    // Names must be unique over the whole tree, not just among siblings, and letter case does not
    // count: OkBtn and OKBTN clash. The form's name is compared separately because names_ holds
    // only the names of created components.
    if (!names_.insert(plat::UpperCase(node.name)).second || plat::SameText(node.name, form_.Name))
      Fail(node.line, "the name " + node.name + " is used twice");
    TComponent* c = CreateComponent(node.className, &form_);
    if (!c) Fail(node.line, "unknown component class " + node.className);
    c->Name = node.name;
    c->Loading = true;
    // Recorded before its children are created, which gives the parents-first order that Build
    // relies on.
    created_.push_back(c);
    // The parent is set before Apply, so property setters run with it in place, and children
    // follow only once their parent has its properties.
    if (auto* control = dynamic_cast<TControl*>(c)) {
      auto* w = dynamic_cast<TWinControl*>(parent);
      if (!w) Fail(node.line, node.name + " must lie on a form or a panel");
      control->SetParent(w);
    } else if (parent != &form_) {
      parent->AddChild(c);  // menu items in their menu; others belong to the form only
    }
    Apply(*c, node);
    for (const TFormNode& child : node.children) Create(child, c);
  }

  TForm& form_;
  std::string file_;
  const THandlerTable& handlers_;
  std::set<std::string> names_;
  std::vector<TComponent*> created_;
};

}  // namespace

void BuildForm(TForm& form, const TFormNode& root, const std::string& fileName,
               const THandlerTable& handlers) {
  TBuilder(form, fileName, handlers).Build(root);
}
