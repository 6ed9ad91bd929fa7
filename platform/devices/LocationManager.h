#pragma once
// The device's position. A LocationManager, once started, tells its delegate
// the positions the device finds, or why it finds none (the system's error
// codes: 0 no position yet, 1 access denied), on the main queue, until it is
// stopped.
//
// On this machine the device is scripted (DeviceLocation): whether location
// services are on, the person's permission and their answer when asked, and
// the position; a test can also move the device or make it fail while
// managers listen. By default services are on, nobody has been asked, the
// person allows use while the client is in use, and there is no position.
// Everything is forgotten between test cases. Main thread only, apart from
// DeviceLocation's settings, which are thread-safe.
#include <memory>
#include <optional>
#include <vector>

namespace platform {

struct LocationCoordinate {
    double latitude = 0;
    double longitude = 0;
    friend bool operator==(const LocationCoordinate&, const LocationCoordinate&) = default;
};

enum class LocationAuthorization { NotDetermined, Restricted, Denied, AuthorizedAlways, AuthorizedWhenInUse };

inline constexpr int kLocationErrorUnknown = 0;
inline constexpr int kLocationErrorDenied = 1;

class LocationManager;

class LocationManagerDelegate {
public:
    virtual ~LocationManagerDelegate() = default;
    // The newest position is the last.
    virtual void didUpdateLocations(LocationManager& /*manager*/,
                                    const std::vector<LocationCoordinate>& /*locations*/) {}
    virtual void didFailWithError(LocationManager& /*manager*/, int /*code*/) {}
};

class LocationManager : public std::enable_shared_from_this<LocationManager> {
public:
    static constexpr double kAccuracyBest = -1;
    static constexpr double kDistanceFilterNone = -1;

    static std::shared_ptr<LocationManager> make() { return std::make_shared<LocationManager>(); }
    static bool locationServicesEnabled();
    static LocationAuthorization authorizationStatus();

    std::weak_ptr<LocationManagerDelegate> delegate;
    double desiredAccuracy = kAccuracyBest;
    double distanceFilter = kDistanceFilterNone;

    // Asks the person once (while nobody has been asked): the status becomes
    // their scripted answer.
    void requestWhenInUseAuthorization();
    // While updating, the delegate hears, on the main queue: access denied
    // when the client may not locate, else the device's position when it has
    // one, else "no position yet"; and later every move or failure of the
    // device. With services off, or nobody asked, it hears nothing.
    void startUpdatingLocation();
    void stopUpdatingLocation();
    bool isUpdatingLocation() const { return updating_; }

    // Reports to the delegate when still updating (DeviceLocation calls it).
    void report(const std::vector<LocationCoordinate>& locations);
    void reportError(int code);

private:
    bool updating_ = false;
};

class DeviceLocation {
public:
    static void setServicesEnabled(bool enabled);
    static void setAuthorization(LocationAuthorization status);
    // What the person answers when the client asks.
    static void setAnswerWhenAsked(LocationAuthorization status);
    static std::optional<LocationCoordinate> position();
    static void setPosition(std::optional<LocationCoordinate> position);
    // The device moves, or fails to locate: every updating manager hears it
    // on the main queue.
    static void move(const LocationCoordinate& position);
    static void fail(int code);
};

}  // namespace platform
