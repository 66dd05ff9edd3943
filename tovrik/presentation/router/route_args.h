/*
 * Carries the values that routes hand to their pages and gives the records equality, a hash and a
 * text form. buildRoutePage takes several of them back by their type and puts empty values in
 * where a route carries none. The text forms share three small helpers, so missing keys, callbacks
 * and flags read the same throughout. A std::function can be neither compared with another nor
 * hashed, so callbacks show up in the text form alone.
 */
#pragma once

#include "tovrik/presentation/printing/pdf_preview_route_args.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tovrik {

// The arguments records of the routes that take arguments. Two records of one type are equal when
// their data fields are equal (keys and callbacks play no part); the hash also takes the key; the
// text form is the record's name and its fields in braces.

namespace route_args_detail {
// A missing key prints as null, while a key that is set but empty prints as nothing.
inline QString keyText(const std::optional<QString> &key) { return key.value_or(QStringLiteral("null")); }
// A template, because the callbacks have different signatures; the text tells whether one is set,
// not which one it is.
template <typename F>
QString callbackText(const F &callback) { return callback ? QStringLiteral("Closure") : QStringLiteral("null"); }
inline QString flagText(bool flag) { return flag ? QStringLiteral("true") : QStringLiteral("false"); }
} // namespace route_args_detail

struct LoginRouteArgs {
    std::optional<QString> key{};
    std::function<void(bool)> onResult{};

    // The key and the callback are the whole record, so no data field is left to differ.
    friend bool operator==(const LoginRouteArgs &, const LoginRouteArgs &) { return true; }
    QString toString() const
    {
        return QStringLiteral("LoginRouteArgs{key: %1, onResult: %2}")
            .arg(route_args_detail::keyText(key), route_args_detail::callbackText(onResult));
    }
};

struct OtpVerificationRouteArgs {
    std::optional<QString> key{};
    QString email;
    bool isPasswordReset = false;

    friend bool operator==(const OtpVerificationRouteArgs &a, const OtpVerificationRouteArgs &b)
    {
        return a.email == b.email && a.isPasswordReset == b.isPasswordReset;
    }
    QString toString() const
    {
        // The arg call with several strings fills all the markers in one pass: an email holding %3
        // stays as it is, where chained calls would put the flag into it.
        return QStringLiteral("OtpVerificationRouteArgs{key: %1, email: %2, isPasswordReset: %3}")
            .arg(route_args_detail::keyText(key), email, route_args_detail::flagText(isPasswordReset));
    }
};

struct ResetPasswordRouteArgs {
    std::optional<QString> key{};
    QString email;
    QString otp;

    friend bool operator==(const ResetPasswordRouteArgs &a, const ResetPasswordRouteArgs &b)
    {
        return a.email == b.email && a.otp == b.otp;
    }
    // The one-time code stays out of the text form: it reaches the navigation log.
    QString toString() const
    {
        // With the code 123456 the text holds "otp: ***", and with no code "otp: " followed by
        // nothing, so the log tells whether a code was there but not how long it was.
        return QStringLiteral("ResetPasswordRouteArgs{key: %1, email: %2, otp: %3}")
            .arg(route_args_detail::keyText(key), email, otp.isEmpty() ? QString() : QStringLiteral("***"));
    }
};

struct ScanningRouteArgs {
    std::optional<QString> key{};
    std::function<void(const QStringList &)> onIdsScanned{};
    bool allowMultiple = false;
    std::function<void()> onBack{};
    QString mockBackgroundAsset = QStringLiteral("assets/mock/scanning_background.jpg");

    // Only callbacks and values fixed by the route: two are always equal.
    friend bool operator==(const ScanningRouteArgs &, const ScanningRouteArgs &) { return true; }
    QString toString() const
    {
        return QStringLiteral("ScanningRouteArgs{key: %1, onIdsScanned: %2, allowMultiple: %3, onBack: %4, mockBackgroundAsset: %5}")
            .arg(route_args_detail::keyText(key), route_args_detail::callbackText(onIdsScanned), route_args_detail::flagText(allowMultiple),
                 route_args_detail::callbackText(onBack), mockBackgroundAsset);
    }
};

struct OrganizationDetailRouteArgs {
    std::optional<QString> key{};
    QString organizationId;

    friend bool operator==(const OrganizationDetailRouteArgs &a, const OrganizationDetailRouteArgs &b)
    {
        return a.organizationId == b.organizationId;
    }
    QString toString() const
    {
        return QStringLiteral("OrganizationDetailRouteArgs{key: %1, organizationId: %2}").arg(route_args_detail::keyText(key), organizationId);
    }
};

// Nothing navigates to the icon picker route; its record carries only the key.
struct SelectIconRouteArgs {
    std::optional<QString> key{};

    friend bool operator==(const SelectIconRouteArgs &, const SelectIconRouteArgs &) { return true; }
    QString toString() const { return QStringLiteral("SelectIconRouteArgs{key: %1}").arg(route_args_detail::keyText(key)); }
};

// These overloads stand in the records' own namespace, where QHash finds them by
// argument-dependent lookup. A missing key hashes like an empty one, and the order of the fields
// counts.
inline size_t qHash(const LoginRouteArgs &a, size_t seed = 0) { return qHashMulti(seed, a.key.value_or(QString())); }
inline size_t qHash(const OtpVerificationRouteArgs &a, size_t seed = 0)
{
    return qHashMulti(seed, a.key.value_or(QString()), a.email, a.isPasswordReset);
}
inline size_t qHash(const ResetPasswordRouteArgs &a, size_t seed = 0) { return qHashMulti(seed, a.key.value_or(QString()), a.email, a.otp); }
inline size_t qHash(const ScanningRouteArgs &a, size_t seed = 0)
{
    return qHashMulti(seed, a.key.value_or(QString()), a.allowMultiple, a.mockBackgroundAsset);
}
inline size_t qHash(const OrganizationDetailRouteArgs &a, size_t seed = 0) { return qHashMulti(seed, a.key.value_or(QString()), a.organizationId); }
inline size_t qHash(const SelectIconRouteArgs &a, size_t seed = 0) { return qHashMulti(seed, a.key.value_or(QString())); }
inline size_t qHash(const PdfPreviewRouteArgs &a, size_t seed = 0) { return qHashMulti(seed, a.key.value_or(QString()), a.pdfFile); }

} // namespace tovrik
