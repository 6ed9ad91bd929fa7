#pragma once
// What the local page launcher sets on a page screen it made by name: the
// page type and the page's folder under the resources. The page screens of
// the web pages inherit it.
#include <cstdint>
#include <string>

namespace quv {

class H5TempPage {
public:
    virtual ~H5TempPage() = default;
    int64_t h5TempPageType = 0;
    // The folder of the page under the resources, e.g. "H5/notice".
    std::string directory;
};

}  // namespace quv
