/*
 * Holds the base of the component model: typed property values, the guarded running of handlers,
 * the ownership of components and the registry that creates them by class name. A value read as
 * the wrong kind, or an unregistered class, raises DesignError. SetProperty and BindEvent end
 * their chain of overrides here, where false means that nobody knew the name.
 */
#include "spcc/Classes.h"

#include <algorithm>
#include <map>

#include "spcc/Forms.h"

namespace spcc {

namespace {

std::map<std::string, TClassInfo>& registry() {
  // Built at the first call, so classes can be registered while other static objects are still
  // being initialized.
  static std::map<std::string, TClassInfo> classes;
  return classes;
}

const char* kindName(TValue::Kind kind) {
  switch (kind) {
    case TValue::Kind::Integer: return "an integer";
    case TValue::Kind::Text: return "a text";
    case TValue::Kind::Identifier: return "an identifier";
    case TValue::Kind::List: return "a list";
  }
  return "a value";
}

void expect(const TValue& value, TValue::Kind kind) {
  if (value.kind != kind)
    throw DesignError(std::string("Expected ") + kindName(kind) + ", found " + kindName(value.kind));
}

}  // namespace

int TValue::Int() const {
  expect(*this, Kind::Integer);
  return static_cast<int>(integer);
}

const std::string& TValue::Text() const {
  expect(*this, Kind::Text);
  return text;
}

// The words must be identifiers, in lower case: a quoted text "true" is refused by expect, and
// True by the last line.
bool TValue::Bool() const {
  expect(*this, Kind::Identifier);
  if (text == "true") return true;
  if (text == "false") return false;
  throw DesignError("Expected true or false, found " + text);
}

const std::string& TValue::Identifier() const {
  expect(*this, Kind::Identifier);
  return text;
}

std::vector<std::string> TValue::Texts() const {
  expect(*this, Kind::List);
  std::vector<std::string> texts;
  // Each item is checked too: a list of "a" and 3 fails with "Expected a text, found an integer".
  for (const TValue& item : list) texts.push_back(item.Text());
  return texts;
}

// Keeps exceptions derived from std::exception from passing into Qt's event loop, which doesn't
// support them. False tells the caller that the handler broke off midway.
bool Dispatch(const std::function<void()>& handler) {
  try {
    handler();
    return true;
  } catch (const std::exception& error) {
    if (Application != nullptr) Application->HandleException(error.what());
    return false;
  }
}

TComponent::TComponent(TComponent* owner) : owner_(owner) {}

TComponent::~TComponent() { FreeComponents(); }

// Frees the newest component first, so one that refers to an earlier one goes before it.
void TComponent::FreeComponents() {
  while (!components_.empty()) components_.pop_back();
}

bool TComponent::SetProperty(const std::string& name, const TValue& value) {
  if (name != "Name") return false;
  SetName(value.Text());
  return true;
}

bool TComponent::BindEvent(const std::string&, const THandler&) { return false; }

TComponent* TComponent::FindComponent(const std::string& name) const {
  for (const auto& component : components_) {
    if (component->Name() == name) return component.get();
  }
  return nullptr;
}

void TComponent::InsertComponent(std::unique_ptr<TComponent> component) {
  components_.push_back(std::move(component));
}

void RegisterClasses(const std::vector<TClassInfo>& classes) {
  // emplace leaves an existing entry alone, so the first registration of a name stays in force.
  for (const TClassInfo& info : classes) registry().emplace(info.name, info);
}

bool IsClassRegistered(const std::string& name) { return registry().count(name) != 0; }

std::unique_ptr<TComponent> CreateComponentByName(const std::string& className, TComponent* owner) {
  const auto it = registry().find(className);
  if (it == registry().end()) throw DesignError("Class " + className + " is not registered");
  return it->second.create(owner);
}

}  // namespace spcc
