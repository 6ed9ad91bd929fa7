/*
 * Maps a grid item to dictionaries, archives and table columns. The field table at the end binds
 * members to a dictionary key and, where archived, to an archive key, while the codecs above it
 * define how the two variant fields, icon and payload, are written and read in each form. The
 * forms carry different amounts: a picture icon is written only to the archive, and a payload
 * model keeps its class name only there, so from JSON or a column it comes back as a plain
 * dictionary.
 */
#include "views/grids/TzCollectionCellModel.h"

#include "data/ModelFields.h"
#include "platform/ui/Image.h"
#include "views/grids/ArchivedImage.h"

using nlohmann::json;

namespace quv {
namespace {

constexpr const char* kPayloadClassKey = "$class";

// A model written together with its class name.
class NamedPayloadModel : public platform::Archivable {
public:
    explicit NamedPayloadModel(const Model& model) : model_(model) {}
    void encodeWithCoder(platform::Encoder& coder) const override {
        coder.encodeString(model_.modelInfo().className(), kPayloadClassKey);
        model_.encodeWithCoder(coder);
    }
    // The wrapper only writes. Reading goes through Codec<TzCellData>::decode, which creates the
    // named class itself.
    void initWithCoder(const platform::Decoder&) override {}

private:
    // A reference, so the wrapper must not outlive the model; encode holds a shared pointer to it
    // during the call.
    const Model& model_;
};

}  // namespace

// Copies the JSON once; copies of this payload then share that value. A JSON null still counts as
// set, because the variant no longer holds its first alternative.
TzCellData::TzCellData(const json& dictionary) : value(std::make_shared<json>(dictionary)) {}

const json* TzCellData::dictionary() const {
    auto* held = std::get_if<std::shared_ptr<json>>(&value);
    return held && *held ? held->get() : nullptr;
}

std::shared_ptr<Model> TzCellData::model() const {
    auto* held = std::get_if<std::shared_ptr<Model>>(&value);
    return held ? *held : nullptr;
}

// Compares by content, not by pointer: two separate copies of {"a":1} are equal, but a dictionary
// never equals a model, even one with the same fields.
bool operator==(const TzCellData& a, const TzCellData& b) {
    if (a.value.index() != b.value.index()) return false;
    if (auto* d = a.dictionary()) return *d == *b.dictionary();
    if (auto m = a.model()) return b.model() && m->isEqualToModel(*b.model());
    return true;
}

std::shared_ptr<platform::ui::Image> TzCollectionCellModel::iconImage() const {
    auto* held = std::get_if<std::shared_ptr<platform::ui::Image>>(&iconName);
    return held ? *held : nullptr;
}

// ---- How the two open-typed fields map to dictionaries, archives and columns ----

template <>
struct Codec<TzIconName> {
    static bool isSet(const TzIconName& value) { return value.index() != 0; }
    static bool fromJson(TzIconName& value, const json& j, std::string& error) {
        if (!j.is_string()) {
            error = "the icon is not a text";
            return false;
        }
        value = j.get<std::string>();
        return true;
    }
    static json toJson(const TzIconName& value) {
        if (auto* text = std::get_if<std::string>(&value)) return *text;
        return nullptr;
    }
    static void encode(const TzIconName& value, platform::Encoder& coder, const std::string& key) {
        if (auto* text = std::get_if<std::string>(&value)) {
            coder.encodeString(*text, key);
        } else if (auto* image = std::get_if<std::shared_ptr<platform::ui::Image>>(&value); image && *image) {
            ArchivedImage::encode(*image, coder, key);
        } else {
            // No icon, or a null picture pointer, is written as a null object under the key. The
            // cast gives the null a pointer type.
            coder.encodeObject(static_cast<const platform::Archivable*>(nullptr), key);
        }
    }
    static void decode(TzIconName& value, const platform::Decoder& coder, const std::string& key) {
        // Cleared first, so a key with neither text nor picture leaves no icon instead of the
        // previous one.
        value = std::monostate{};
        if (auto text = coder.decodeOptionalString(key)) {
            value = *text;
        } else if (auto image = ArchivedImage::decode(coder, key)) {
            value = image;
        }
    }
    // Pictures compare by pointer here: two equal-looking pictures in separate objects count as
    // different.
    static bool equal(const TzIconName& a, const TzIconName& b) { return a == b; }
    static const char* sqlType() { return "TEXT"; }
    static json toColumn(const TzIconName& value) { return toJson(value); }
    static bool fromColumn(TzIconName& value, const json& j) {
        value = j.is_string() ? TzIconName(j.get<std::string>()) : TzIconName();
        return true;
    }
};

template <>
struct Codec<TzCellData> {
    static bool isSet(const TzCellData& value) { return value.isSet(); }
    static bool fromJson(TzCellData& value, const json& j, std::string&) {
        value = TzCellData(j);
        return true;
    }
    static json toJson(const TzCellData& value) {
        if (auto* d = value.dictionary()) return *d;
        if (auto m = value.model()) return m->toDictionary();
        return nullptr;
    }
    static void encode(const TzCellData& value, platform::Encoder& coder, const std::string& key) {
        if (auto m = value.model()) {
            NamedPayloadModel named(*m);
            coder.encodeObject(&named, key);
        } else if (auto* d = value.dictionary()) {
            coder.encodeValue(*d, key);
        } else {
            coder.encodeValue(json(nullptr), key);
        }
    }
    static void decode(TzCellData& value, const platform::Decoder& coder, const std::string& key) {
        value = TzCellData();
        json stored = coder.decodeValue(key);
        if (stored.is_null()) return;
        // encode stores the class name beside the model's own fields, so an object with a string
        // under this key is taken for a model.
        if (stored.is_object() && stored.contains(kPayloadClassKey) && stored[kPayloadClassKey].is_string()) {
            // A model: read back as its class when that class is known.
            auto model = platform::ClassRegistry<Model>::create(stored[kPayloadClassKey].get<std::string>());
            // An unregistered class leaves the payload empty.
            if (!model) return;
            model->initWithCoder(*coder.nestedDecoder(key));
            value = TzCellData(model);
            return;
        }
        value = TzCellData(stored);
    }
    static bool equal(const TzCellData& a, const TzCellData& b) { return a == b; }
    static const char* sqlType() { return "TEXT"; }
    static json toColumn(const TzCellData& value) {
        json plain = toJson(value);
        // The column holds JSON text, so the payload {"a":1} is stored as the characters {"a":1},
        // and no payload as a null column.
        return plain.is_null() ? json(nullptr) : json(plain.dump());
    }
    static bool fromColumn(TzCellData& value, const json& j) {
        value = TzCellData();
        if (!j.is_string()) return j.is_null();
        // The last argument turns parse exceptions off; bad text gives a discarded value, and the
        // payload stays empty.
        json parsed = json::parse(j.get<std::string>(), nullptr, false);
        if (parsed.is_discarded()) return false;
        value = TzCellData(parsed);
        return true;
    }
};

// The archive keys are a stored format and differ from the dictionary keys even in case ("modleId"
// against "ModleID"), so changing one loses the values already saved under it.
QUV_MODEL_FIELDS(TzCollectionCellModel) {
    m.allOptional();
    m.field("modleId", &TzCollectionCellModel::modleId).archive("ModleID");
    m.field("iconName", &TzCollectionCellModel::iconName).archive("IconName");
    m.field("titleName", &TzCollectionCellModel::titleName).archive("TitleName");
    m.field("isSelected", &TzCollectionCellModel::isSelected).archive("IsSelected");
    m.field("isShowRedImg", &TzCollectionCellModel::isShowRedImg).archive("IsShowRedImg");
    m.field("htmlUrl", &TzCollectionCellModel::htmlUrl).archive("HtmlUrl");
    m.field("data", &TzCollectionCellModel::data).archive("data");
    m.field("badgeNumber", &TzCollectionCellModel::badgeNumber).notArchived();
    m.field("badge", &TzCollectionCellModel::badge).notArchived();
}

}  // namespace quv
