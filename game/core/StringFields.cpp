/*
 * Writes a string member by name, using the component's own describe() as the way in.
 * setStringField passes it a StringFieldWriter, which compares each visited name and stores the
 * value through the slot's pointer.
 */
#include "game/core/StringFields.h"

#include <variant>

#include "engine/core/Component.h"
#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/services/Log.h"

namespace game {

namespace {

class StringFieldWriter : public engine::Describer {
 public:
  StringFieldWriter(std::string_view field, const std::string& value) : field_(field), value_(value) {}
  void visitField(std::string_view name, engine::FieldSlot slot) override {
    if (written_ || name != field_) return;
    // A field with the right name but another type is passed over, so it ends in the same error
    // line as an unknown name.
    if (auto* target = std::get_if<std::string*>(&slot)) {
      **target = value_;
      written_ = true;
    }
  }
  bool written() const { return written_; }

 private:
  std::string_view field_;
  const std::string& value_;
  bool written_ = false;
};

}  // namespace

bool setStringField(engine::Component& component, std::string_view field, const std::string& value,
                    engine::Log& log) {
  StringFieldWriter writer(field, value);
  component.describe(writer);
  if (!writer.written())
    log.error("Component on \"" + component.gameObject().name() + "\" has no text field " + std::string(field));
  return writer.written();
}

}  // namespace game
