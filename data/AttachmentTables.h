#pragma once
// The picture and voice tables of the role database. Each row belongs to an
// owner named by a master type and a master id (data/AttachmentModels.h);
// writers delete an owner's rows before they insert them again.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/AttachmentModels.h"
#include "data/BaseTable.h"

namespace quv {

// The pictures or the voices of many owners of one kind, for a batch: an
// owner's id with its models.
template <class M>
using AttachmentsByOwner = std::vector<std::pair<std::string, std::vector<std::shared_ptr<M>>>>;

class ImageTable : public BaseTable {
public:
    static constexpr int64_t kVersion = 26;

    static std::shared_ptr<ImageTable> sharedImageTable();
    ImageTable();

    int64_t schemaVersion() const override { return kVersion; }

    // The owner's pictures in the table's natural order.
    std::vector<std::shared_ptr<ImageModel>> getImagesWithMasterType(unsigned masterType, const std::string& masterId);
    // The pictures of the owners of any of the types and ids, in one read:
    // each owner's (master type, master id) in table order; owners without
    // pictures are absent. Types and ids travel bound.
    std::map<std::pair<unsigned, std::string>, std::vector<std::shared_ptr<ImageModel>>> getImagesOfOwners(
        const std::vector<unsigned>& masterTypes, const std::vector<std::string>& masterIds);
    bool insertImage(const ImageModel& image, unsigned masterType, const std::string& masterId);
    bool insertImage(const ImageModel& image, unsigned masterType, const std::string& masterId, DBHelperImp& dbIm);
    bool removeImageWithMasterType(unsigned masterType, const std::string& masterId);
    // The pictures of several owners of one type (ids bound one by one); NO for no ids.
    bool removeImageWithMasterType(unsigned masterType, const std::vector<std::string>& masterIdIn);
    bool removeAllImageWithMasterType(unsigned masterType);
    // Replaces the pictures of many owners of one type on a connection,
    // inside the caller's transaction: their old rows are deleted in sets of
    // ids, the new ones inserted through one prepared statement. False when
    // a statement failed (the caller then rolls back).
    bool replaceImages(sql::Database& db, unsigned masterType, const AttachmentsByOwner<ImageModel>& owners);

protected:
    ColumnTypes columnTypes() const override;
    // Indexes the rows by owner.
    bool upgradeFromVersion(int64_t storedVersion) override;
};

class AudioTable : public BaseTable {
public:
    static constexpr int64_t kVersion = 26;

    static std::shared_ptr<AudioTable> sharedAudioTable();
    AudioTable();

    int64_t schemaVersion() const override { return kVersion; }

    // The owner's voice: at most one model.
    std::vector<std::shared_ptr<AudioModel>> getAudiosWithMasterType(unsigned masterType, const std::string& masterId);
    // The first voice (in table order) of each owner of the type among the
    // ids, in one read; owners without a voice are absent.
    std::map<std::string, std::shared_ptr<AudioModel>> getFirstAudioOfOwners(unsigned masterType,
                                                                             const std::vector<std::string>& masterIds);
    bool insertAudio(const AudioModel& audio, unsigned masterType, const std::string& masterId);
    bool insertAudio(const AudioModel& audio, unsigned masterType, const std::string& masterId, DBHelperImp& dbImp);
    bool removeAudioWithMasterType(unsigned masterType, const std::string& masterId);
    bool removeAudioWithMasterType(unsigned masterType, const std::vector<std::string>& masterIdIn);
    bool removeAllAudioWithMasterType(unsigned masterType);
    // Marks the owner's voices heard.
    bool markReadedByType(unsigned masterType, const std::string& masterId);
    // As ImageTable::replaceImages, for voices.
    bool replaceAudios(sql::Database& db, unsigned masterType, const AttachmentsByOwner<AudioModel>& owners);

protected:
    ColumnTypes columnTypes() const override;
    // Before version 25: adds "isReaded" and counts every voice stored so
    // far as heard. Then indexes the rows by owner.
    bool upgradeFromVersion(int64_t storedVersion) override;
};

}  // namespace quv
