#pragma once
// Items the home screens list and open in the general web page: an
// education-aid article ("id" and "url" required; a missing description
// reads as the empty text) and a campus news item ("id" and "dt" required).
#include <cstdint>
#include <optional>
#include <string>

#include "data/BaseModel.h"
#include "platform/foundation/Date.h"

namespace quv {

class EducationAidModel : public BaseModel {
public:
    int64_t aidId = 0;
    std::string title;
    // The picture's address.
    std::string thumb;
    std::string desc;
    std::optional<platform::Date> dt;
    std::string url;
    QUV_MODEL(EducationAidModel, BaseModel)
};

class CampusNewsModel : public BaseModel {
public:
    int64_t newsId = 0;
    std::string title;
    std::string summary;
    // The picture's address.
    std::string image;
    std::optional<platform::Date> dt;
    int64_t comments = 0;
    std::string url;
    QUV_MODEL(CampusNewsModel, BaseModel)
};

}  // namespace quv
