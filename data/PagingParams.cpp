/*
 * Lists the fields of four paging parameter models and, for two of them, writes the time `dt` into
 * the dictionary by hand. PullParams cuts it to whole seconds, PageNSizeParams does not, and both
 * write 0 when there is no time.
 */
#include "data/PagingParams.h"

#include "data/ModelFields.h"
#include "utilities/NSDictionaryCategory.h"

namespace quv {

QUV_MODEL_FIELDS(PullParams) {
    m.field("pullType", &PullParams::pullType);
    // Marked ignored because toDictionary() below sets "dt" itself.
    m.field("dt", &PullParams::dt).ignored();
    m.field("size", &PullParams::size);
}

nlohmann::json PullParams::toDictionary() const {
    nlohmann::json dict = Model::toDictionary();
    // Whole seconds first, then milliseconds: 1.9 s gives 1000.
    int64_t millis = dt ? static_cast<int64_t>(dt->millisSince1970() / 1000) * 1000 : 0;
    NSMutableDictionaryCategory::setKey(dict, "dt", nlohmann::json(millis));
    return dict;
}

QUV_MODEL_FIELDS(PageNSizeParams) {
    m.field("dt", &PageNSizeParams::dt).ignored();
    m.field("pageSize", &PageNSizeParams::pageSize);
}

nlohmann::json PageNSizeParams::toDictionary() const {
    nlohmann::json dict = Model::toDictionary();
    // Milliseconds are kept here: 1.9 s gives 1900, where PullParams gives 1000.
    dict["dt"] = dt ? dt->millisSince1970() : 0;
    return dict;
}

QUV_MODEL_FIELDS(PagerParams) {
    m.field("page", &PagerParams::page);
    m.field("size", &PagerParams::size);
}

QUV_MODEL_FIELDS(NextPageParams) {
    m.field("dt", &NextPageParams::dt);
    m.field("size", &NextPageParams::size);
}

}  // namespace quv
