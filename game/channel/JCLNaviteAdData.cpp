/*
 * Turns the host's advertisement JSON into a JCLNaviteAdData record and writes such records back
 * as text. parseNaviteAdData rejects only a text that is not a JSON object; below that level a
 * Reader takes the keys one by one, keeps the default where a value does not fit and notes it.
 * Nested records get their own Reader with a longer path but the same warnings list, so the notes
 * stay in reading order. The key strings are spelled out once for reading and once for writing, so
 * a renamed or added field needs both places changed.
 */
#include "game/channel/JCLNaviteAdData.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/services/JsonInput.h"

namespace game {

namespace {

using nlohmann::json;

// Reads one key of `object` into `out`; an absent key leaves `out` alone, a wrong type notes the
// key and leaves it alone too, the way a field-by-name mapper skips what it cannot convert.
class Reader {
 public:
  // The warnings list is borrowed and may be null, in which case misfits are skipped without a
  // note.
  Reader(std::string path, std::vector<std::string>* warnings) : path_(std::move(path)), warnings_(warnings) {}

  void read(const json& object, const char* key, std::string& out) {
    const json* v = find(object, key);
    if (!v) return;
    if (v->is_string()) out = v->get<std::string>();
    else warn(key, "a string", *v);
  }
  void read(const json& object, const char* key, bool& out) {
    const json* v = find(object, key);
    if (!v) return;
    if (v->is_boolean()) out = v->get<bool>();
    else warn(key, "a boolean", *v);
  }
  void read(const json& object, const char* key, std::int32_t& out) {
    const json* v = find(object, key);
    if (!v) return;
    // Unsigned first: a value past the signed 64-bit range must not wrap into range.
    if (v->is_number_unsigned()) {
      // nlohmann/json parses non-negative integers as unsigned, so this branch takes them and the
      // next one takes the negatives. 2147483647 is stored; 2147483648 is noted, and so is 3.0,
      // which is a float.
      if (v->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
        out = static_cast<std::int32_t>(v->get<std::uint64_t>());
      else warn(key, "a 32-bit integer", *v);
    } else if (v->is_number_integer() && v->get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
               v->get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max()) {
      out = static_cast<std::int32_t>(v->get<std::int64_t>());
    } else {
      warn(key, "a 32-bit integer", *v);
    }
  }
  void read(const json& object, const char* key, std::vector<std::string>& out) {
    const json* v = find(object, key);
    if (!v) return;
    if (!v->is_array()) return warn(key, "an array of strings", *v);
    // Collected apart and moved over at the end, so the list is taken whole or not at all: ["a",1]
    // leaves out unchanged and adds one note.
    std::vector<std::string> items;
    for (const json& e : *v) {
      if (!e.is_string()) return warn(key, "an array of strings", *v);
      items.push_back(e.get<std::string>());
    }
    out = std::move(items);
  }
  // A nested record: its own keys are read by `fill`.
  template <class F>
  void readObject(const json& object, const char* key, F&& fill) {
    const json* v = find(object, key);
    if (!v) return;
    if (!v->is_object()) return warn(key, "an object", *v);
    // The longer path tells the notes apart: a bad closePosX is reported as "config.closePosX".
    Reader inner(path_ + key + ".", warnings_);
    fill(inner, *v);
  }
  template <class F>
  void readArray(const json& object, const char* key, F&& fillOne) {
    const json* v = find(object, key);
    if (!v) return;
    if (!v->is_array()) return warn(key, "an array", *v);
    // A misfit element is dropped and the rest are still read, so the result can be shorter than
    // the JSON array: [{},5,{}] gives two items and a note on adList[1]. Indexes in the notes are
    // positions in the JSON, not in the result.
    for (std::size_t i = 0; i < v->size(); ++i) {
      const json& e = (*v)[i];
      if (!e.is_object()) {
        warn((std::string(key) + "[" + std::to_string(i) + "]").c_str(), "an object", e);
        continue;
      }
      Reader inner(path_ + key + "[" + std::to_string(i) + "].", warnings_);
      fillOne(inner, e);
    }
  }

 private:
  // A JSON null counts as absent, so it keeps the default without a note.
  static const json* find(const json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
  }
  void warn(const char* key, const char* wanted, const json& got) {
    if (warnings_) warnings_->push_back("\"" + path_ + key + "\" must be " + wanted + ", got " + engine::describeJsonValue(got));
  }
  std::string path_;
  std::vector<std::string>* warnings_;
};

void fillItem(Reader& r, const json& o, JCLNaviteAdItem& item) {
  r.read(o, "adId", item.adId);
  r.read(o, "title", item.title);
  r.read(o, "desc", item.desc);
  r.read(o, "source", item.source);
  r.read(o, "icon", item.icon);
  r.read(o, "imgUrlList", item.imgUrlList);
  r.read(o, "videoUrlList", item.videoUrlList);
  r.read(o, "videoRatio", item.videoRatio);
  r.read(o, "logoUrl", item.logoUrl);
  r.read(o, "clickBtnTxt", item.clickBtnTxt);
  r.read(o, "creativeType", item.creativeType);
  r.read(o, "interactionType", item.interactionType);
}

// Shared by both toJson overloads, so the config looks the same alone and inside the full record.
json configJson(const JCLADConfig& c) {
  return json{{"closeBgBtn", c.closeBgBtn},         {"isTest", c.isTest},
              {"isTextBtn", c.isTextBtn},           {"closeBtnWidth", c.closeBtnWidth},
              {"closeBtnHeight", c.closeBtnHeight}, {"closePosX", c.closePosX},
              {"closePosY", c.closePosY}};
}

}  // namespace

// Plain dump() throws on text that is not valid UTF-8, which cannot happen here: the config holds
// only flags and integers.
std::string toJson(const JCLADConfig& config) { return configJson(config).dump(); }

std::string toJson(const JCLNaviteAdData& data) {
  // Started as an array because a default json value is null, and an empty adList would then be
  // written as null instead of [].
  json items = json::array();
  for (const JCLNaviteAdItem& i : data.adList)
    items.push_back(json{{"adId", i.adId},
                         {"title", i.title},
                         {"desc", i.desc},
                         {"source", i.source},
                         {"icon", i.icon},
                         {"imgUrlList", i.imgUrlList},
                         {"videoUrlList", i.videoUrlList},
                         {"videoRatio", i.videoRatio},
                         {"logoUrl", i.logoUrl},
                         {"clickBtnTxt", i.clickBtnTxt},
                         {"creativeType", i.creativeType},
                         {"interactionType", i.interactionType}});
  const json icon{{"type", data.icon.type},
                  {"horizontal", data.icon.horizontal},
                  {"vertical", data.icon.vertical},
                  {"horizontal_num", data.icon.horizontal_num},
                  {"vertical_num", data.icon.vertical_num}};
  // Text from the host need not be valid UTF-8; replace what is not rather than throw.
  return json{{"adList", items}, {"code", data.code}, {"config", configJson(data.config)}, {"icon", icon}}.dump(
      -1, ' ', false, json::error_handler_t::replace);
}

// The error text is written only on failure, and warnings is added to, not cleared. {} is accepted
// and gives a record with all defaults.
std::optional<JCLNaviteAdData> parseNaviteAdData(std::string_view text, std::string& error,
                                                 std::vector<std::string>* warnings) {
  json root;
  std::string why;
  if (!engine::parseJsonInput(text, root, why)) {
    error = "the advertisement data is " + why + ": " + engine::quoteInput(text);
    return std::nullopt;
  }
  if (!root.is_object()) {
    error = "the advertisement data is not a JSON object: " + engine::quoteInput(text);
    return std::nullopt;
  }
  JCLNaviteAdData data;
  Reader r("", warnings);
  r.readArray(root, "adList", [&](Reader& inner, const json& o) {
    JCLNaviteAdItem item;
    fillItem(inner, o, item);
    // An object with no usable keys still adds an item with default fields.
    data.adList.push_back(std::move(item));
  });
  r.read(root, "code", data.code);
  // The lambda fills data by reference, and readObject calls it before returning, so the reference
  // does not outlive the record.
  r.readObject(root, "config", [&](Reader& c, const json& o) {
    c.read(o, "closeBgBtn", data.config.closeBgBtn);
    c.read(o, "isTest", data.config.isTest);
    c.read(o, "isTextBtn", data.config.isTextBtn);
    c.read(o, "closeBtnWidth", data.config.closeBtnWidth);
    c.read(o, "closeBtnHeight", data.config.closeBtnHeight);
    c.read(o, "closePosX", data.config.closePosX);
    c.read(o, "closePosY", data.config.closePosY);
  });
  r.readObject(root, "icon", [&](Reader& c, const json& o) {
    c.read(o, "type", data.icon.type);
    c.read(o, "horizontal", data.icon.horizontal);
    c.read(o, "vertical", data.icon.vertical);
    c.read(o, "horizontal_num", data.icon.horizontal_num);
    c.read(o, "vertical_num", data.icon.vertical_num);
  });
  return data;
}

}  // namespace game
