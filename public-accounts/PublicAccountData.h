#pragma once
// The data of the public-account directory: categories and accounts as the
// server sends them, the list request's parameters, and the two tables of
// the role database that cache the directory ("publicAccountCategory" and
// "publicAccount"). The contacts module's requests fill and read them
// (contacts/ContactModuleData.h).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/BaseModel.h"
#include "data/BaseTable.h"
#include "data/PagingParams.h"
#include "data/RootModel.h"
#include "platform/foundation/Date.h"

namespace quv {

class PersonModel;

class PublicAccountCategoryRow : public TableRow {
public:
    int64_t categoryId = 0;  // "id"
    std::string name;
    QUV_MODEL(PublicAccountCategoryRow, TableRow)
};

// A category as the server sends it; `isDel`: removed on the server.
class PublicAccountCategoryModel : public PublicAccountCategoryRow {
public:
    bool isDel = false;
    QUV_MODEL(PublicAccountCategoryModel, PublicAccountCategoryRow)
};

class PublicAccountRow : public TableRow {
public:
    int64_t accountId = 0;  // "id"
    int64_t categoryId = 0;
    std::optional<std::string> name;
    std::optional<std::string> thumb;
    std::optional<std::string> introImg;
    std::optional<std::string> remarks;
    bool following = false;
    int64_t follows = 0;
    bool official = false;
    std::optional<platform::Date> dt;

    // The account as a contact person of type 22: its id, name, remarks and
    // follow state, `thumb` as both avatars and an empty signature.
    std::shared_ptr<PersonModel> MappingToPersonModel() const;
    QUV_MODEL(PublicAccountRow, TableRow)
};

// An account of a list or search reply: `status` 0 nothing to do, 2
// removed, any other added or changed.
class PublicAccountModel : public PublicAccountRow {
public:
    int64_t status = 0;
    QUV_MODEL(PublicAccountModel, PublicAccountRow)
};

// The account-list request: "categoryId", "pullType", "size" and "dt"
// (milliseconds since 1970, 0 without a date).
class PublicAccountListParams : public PullParams {
public:
    int64_t categoryId = 0;
    nlohmann::json toDictionary() const override;
    QUV_MODEL(PublicAccountListParams, PullParams)
};

class PublicAccountSearchRsltModel : public RootModel {
public:
    std::vector<std::shared_ptr<PublicAccountModel>> items;
    QUV_MODEL(PublicAccountSearchRsltModel, RootModel)
};

class PublicAccountModelList {
public:
    std::vector<std::shared_ptr<PublicAccountModel>> list;
    // Appends one account per readable element of the reply's "items", each
    // listed under the given category.
    void Mapping(const nlohmann::json& reply, int64_t categoryId);
};

class PublicAccountRowList : public TableRow {
public:
    std::vector<std::shared_ptr<PublicAccountRow>> list;
    QUV_MODEL(PublicAccountRowList, TableRow)
};

class PublicAccountCategoryTable : public BaseTable {
public:
    static std::shared_ptr<PublicAccountCategoryTable> sharedPublicAccountCategoryTable();
    PublicAccountCategoryTable();

    // Insert, or overwrite the row of the category id.
    bool insertRow(const PublicAccountCategoryRow& row);
    bool removeRowWithCategoryId(int64_t categoryId);
    // Every row in stored order.
    std::vector<std::shared_ptr<PublicAccountCategoryRow>> list();

protected:
    ColumnTypes columnTypes() const override;
};

class PublicAccountTable : public BaseTable {
public:
    static std::shared_ptr<PublicAccountTable> sharedPublicAccountTable();
    PublicAccountTable();

    // Insert, or update the written columns of the account's row; either
    // way the account is listed (not withdrawn).
    bool insertRow(const PublicAccountRow& row);
    // Marks the account withdrawn; the row stays.
    bool deleteRowWithId(int64_t accountId);
    // The listed accounts of a category, changed after (`isUp`) or before
    // the date when one is given, the `limit` (when above 0) most recently
    // changed, in pinyin order of name.
    std::vector<std::shared_ptr<PublicAccountRow>> getListFromDate(const std::optional<platform::Date>& date, bool isUp,
                                                                   int64_t limit, int64_t categoryId);

protected:
    ColumnTypes columnTypes() const override;
    bool upgradeFromVersion(int64_t storedVersion) override;
};

}  // namespace quv
