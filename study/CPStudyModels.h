#pragma once
// The study banners and a child's learning records as the server sends them,
// and the shapes the study screens read them in: the banner result (the
// layout template and the banners), the record page (the server's total and
// the records, newest first), one line of the learning path and a day's
// group of lines.
//
// A reply item without one of a model's required keys gives no model (a
// list leaves it out). The JSON form writes the same key names it reads.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/BaseModel.h"
#include "platform/foundation/Date.h"

namespace quv {

// A banner's picture in four sizes (addresses), each optional.
class CPBannerImageModel : public BaseModel {
public:
    std::optional<std::string> large;
    std::optional<std::string> medium;
    std::optional<std::string> small;
    std::optional<std::string> less;
    QUV_MODEL(CPBannerImageModel, BaseModel)
};

// One banner ("id" is `bannerId`, required; "description" is `des`).
class CPBannerModel : public BaseModel {
public:
    int64_t bannerId = 0;
    // The learning app the banner points to.
    std::optional<std::string> appId;
    // The page the banner opens.
    std::optional<std::string> url;
    std::optional<std::string> title;
    std::optional<std::string> des;
    std::shared_ptr<CPBannerImageModel> images;
    QUV_MODEL(CPBannerModel, BaseModel)
};

// One learning record ("id" is `scoreId`, "description" is `des`; every
// field but `appId` required). `datetime` is the day it is grouped under,
// `dt` the time the records are ordered and paged by.
class CPScoreModel : public BaseModel {
public:
    int64_t scoreId = 0;
    std::optional<std::string> appId;
    std::string thumb;
    int64_t score = 0;
    std::string des;
    std::optional<platform::Date> datetime;
    std::optional<platform::Date> dt;
    QUV_MODEL(CPScoreModel, BaseModel)
};

// The banners of the study screen ("cpBannerTemplate", "cpBannerItems"):
// the layout template the server chose (none when its reply named none) and
// the banners in reply order.
struct CPBannerResult {
    static constexpr const char* kTemplateKey = "cpBannerTemplate";
    static constexpr const char* kItemsKey = "cpBannerItems";
    std::optional<std::string> bannerTemplate;
    std::vector<std::shared_ptr<CPBannerModel>> items;
};

// A page of learning records ("cpScoreTotal", "cpScoreList"): how many the
// server holds and the records, newest first.
struct CPScoreResult {
    static constexpr const char* kTotalKey = "cpScoreTotal";
    static constexpr const char* kListKey = "cpScoreList";
    int64_t total = 0;
    std::vector<std::shared_ptr<CPScoreModel>> list;
};

// One line of the learning path: what was learnt, when, and the app's picture.
struct StudyRecordRow {
    std::string content;
    std::optional<platform::Date> date;
    std::string thumURL;

    // The line of a record: its description, its day and its picture.
    static StudyRecordRow of(const CPScoreModel& record);
};

// One day of the learning path ("groupTitle", "groupList").
struct StudyRecordGroup {
    std::string groupTitle;
    std::vector<StudyRecordRow> groupList;
};

}  // namespace quv
