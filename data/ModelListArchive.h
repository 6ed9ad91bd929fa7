#pragma once
// Lists of models kept as one keyed archive, the way screens keep their
// lists of items in the user defaults: the items in order under
// "NS.objects". Unreadable bytes read back as no list.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/KeyedArchiver.h"

namespace quv {

template <class M>
class ModelListArchive : public platform::Archivable {
public:
    static constexpr const char* kItemsKey = "NS.objects";

    std::vector<std::shared_ptr<M>> items;

    void encodeWithCoder(platform::Encoder& coder) const override { coder.encodeObjects(items, kItemsKey); }
    void initWithCoder(const platform::Decoder& coder) override { items = coder.decodeObjects<M>(kItemsKey); }

    static std::string archive(std::vector<std::shared_ptr<M>> list) {
        ModelListArchive archive;
        archive.items = std::move(list);
        return platform::KeyedArchiver::archive(archive);
    }
    static std::optional<std::vector<std::shared_ptr<M>>> unarchive(const std::string& bytes) {
        auto archive = platform::KeyedArchiver::unarchive<ModelListArchive>(bytes);
        if (!archive) return std::nullopt;
        return std::move(archive->items);
    }
};

}  // namespace quv
