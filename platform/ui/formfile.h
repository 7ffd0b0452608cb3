#pragma once
// Form descriptions: text files under forms/, built into the programs, read
// when a form is created (format in forms/README.md).
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/error.h"
#include "platform/draw/colors.h"

class TComponent;
class TForm;

// A form description that cannot be read or does not fit its form: the text
// names the form file and line.
struct TFormError : plat::Error {
  using plat::Error::Error;
};

// The largest position or size a form may give (a 16-bit coordinate): sums
// of a few of them cannot overflow.
inline constexpr int kMaxFormExtent = 32767;

// A property value as written: a number, a text, an identifier (True, alClient,
// clNavy) or a set of identifiers ([fsBold]).
class TValue {
 public:
  enum Kind { Number, String, Ident, Set };
  Kind kind = Number;
  long long number = 0;
  std::string text;               // the string (Windows-1252) or identifier
  std::vector<std::string> items;  // the set's identifiers

  int AsInt() const;
  bool AsBool() const;
  const std::string& AsString() const;
  const std::string& AsIdent() const;
  TColor AsColor() const;
  const std::vector<std::string>& AsSet() const;
  // The identifier's index in names (exact spelling), else TFormError.
  int AsEnum(std::initializer_list<const char*> names) const;
  std::string Describe() const;
};

// A form method bound by name; controls take it as the event kind they need.
class THandler {
 public:
  THandler() = default;
  template <class Fn>
  THandler(std::string name, Fn fn) : name_(std::move(name)), fn_(std::move(fn)) {}
  const std::string& Name() const { return name_; }
  // The handler as an event of type E; TFormError when it is of another kind.
  template <class E>
  E As() const {
    if (const E* e = std::any_cast<E>(&fn_)) return *e;
    throw TFormError("handler " + name_ + " does not fit this event");
  }

 private:
  std::string name_;
  std::any fn_;
};

// The handler methods of one form, by name.
class THandlerTable {
 public:
  template <class F, class R, class... Args>
  void Add(const std::string& name, F* form, R (F::*method)(Args...)) {
    std::function<R(Args...)> fn = [form, method](Args... args) {
      return (form->*method)(std::forward<Args>(args)...);
    };
    table_[name] = THandler(name, fn);
  }
  const THandler* Find(const std::string& name) const;

 private:
  std::map<std::string, THandler> table_;
};

// One node of a parsed description: an object with its properties and children.
struct TFormNode {
  std::string name;
  std::string className;
  int line = 0;
  struct Property {
    std::string name;
    TValue value;
    int line = 0;
  };
  std::vector<Property> properties;
  std::vector<TFormNode> children;
};

// Parses a description; TFormError with file and line on a syntax error.
TFormNode ParseFormText(const std::string& text, const std::string& fileName);

// The descriptions built into the program, by file name without extension
// ("TForm_Haupt"); null when absent. Tests may add their own.
const std::string* FindFormText(const std::string& name);
void RegisterFormText(const std::string& name, std::string text);

// Creates the components of a parsed description on a form: each object by
// its class name, owned by the form and parented to its enclosing object;
// properties in order; events bound through the form's handler table.
void BuildForm(TForm& form, const TFormNode& root, const std::string& fileName,
               const THandlerTable& handlers);

// Component classes known to form descriptions.
using TComponentFactory = std::function<TComponent*(TComponent* owner)>;
void RegisterComponentClass(const std::string& className, TComponentFactory factory);
TComponent* CreateComponent(const std::string& className, TComponent* owner);
