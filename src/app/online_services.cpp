#include "app/online_services.hpp"

#include <stdexcept>

#include "platform/common/offline_http.hpp"
#include "platform/curl/curl_http.hpp"
#include "quorvex_version.hpp"

namespace qv {

std::unique_ptr<Http> make_http(const Settings& settings, std::ostream& err) {
    if (settings.offline) return std::make_unique<OfflineHttp>();
    try {
        return std::make_unique<CurlHttp>(quorvex_version);
    } catch (const std::exception& e) {
        err << "quorvex: playing offline: " << e.what() << '\n';
        return std::make_unique<OfflineHttp>();
    }
}

}  // namespace qv
