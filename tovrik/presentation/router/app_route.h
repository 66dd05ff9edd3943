/*
 * Describes navigation targets as plain values: a name, from which the path is derived, and an
 * optional arguments record whose type is erased. The structs at the end only fix the name and
 * fill the record; they add no members, so copying one into an AppRoute loses nothing. Whoever
 * builds the page asks for the record by its type and gets null on a mismatch. The name is also
 * the key into the router's table, so the two spellings must agree.
 */
#pragma once

#include "tovrik/presentation/router/route_args.h"

#include <QString>
#include <QVariantMap>

#include <memory>
#include <typeinfo>

namespace tovrik {

// "/" and the route name in kebab case: "LoginRoute" gives "/login-route".
QString kebabRoutePath(const QString &routeName);

// A navigation target: the route's name and, for routes with arguments, its arguments record.
// Path and query parameters and the fragment are always empty.
class AppRoute {
public:
    explicit AppRoute(QString name) : m_name(std::move(name)) {}
    // Moves the record to shared, constant storage, so copies of the route refer to one record.
    // The shared pointer remembers how to destroy an `Args` although its own type is void; the
    // type is noted beside it for the check in args().
    template <typename Args>
    AppRoute(QString name, Args args) : m_name(std::move(name)), m_args(std::make_shared<const Args>(std::move(args))), m_argsType(&typeid(Args))
    {
    }

    const QString &name() const { return m_name; }
    // The route's path: "/" for ItemsRoute, else the kebab-case name.
    QString path() const;
    // The arguments record as `Args`; null when there is none or it is of another type.
    template <typename Args>
    const Args *args() const
    {
        // The cast from void is valid only for the exact type stored, so the types are compared
        // first; without a record the null type pointer ends the test early.
        return m_argsType && *m_argsType == typeid(Args) ? static_cast<const Args *>(m_args.get()) : nullptr;
    }
    bool hasArgs() const { return m_args != nullptr; }
    QVariantMap pathParams() const { return {}; }
    QVariantMap queryParams() const { return {}; }
    QString fragment() const { return {}; }

private:
    QString m_name;
    std::shared_ptr<const void> m_args;
    // Points to the language's own type description, which lives until the program ends; null
    // exactly when the route was made from a name alone.
    const std::type_info *m_argsType = nullptr;
};

// The routes, as values to push.
struct LoginRoute : AppRoute { LoginRoute() : AppRoute(QStringLiteral("LoginRoute"), LoginRouteArgs{}) {} };
struct SignupRoute : AppRoute { SignupRoute() : AppRoute(QStringLiteral("SignupRoute")) {} };
struct OtpVerificationRoute : AppRoute {
    explicit OtpVerificationRoute(QString email, bool isPasswordReset = false)
        : AppRoute(QStringLiteral("OtpVerificationRoute"), OtpVerificationRouteArgs{.email = std::move(email), .isPasswordReset = isPasswordReset})
    {
    }
};
struct ForgotPasswordRoute : AppRoute { ForgotPasswordRoute() : AppRoute(QStringLiteral("ForgotPasswordRoute")) {} };
struct ResetPasswordRoute : AppRoute {
    ResetPasswordRoute(QString email, QString otp)
        : AppRoute(QStringLiteral("ResetPasswordRoute"), ResetPasswordRouteArgs{.email = std::move(email), .otp = std::move(otp)})
    {
    }
};
struct OnboardingRoute : AppRoute { OnboardingRoute() : AppRoute(QStringLiteral("OnboardingRoute")) {} };
struct ItemsRoute : AppRoute { ItemsRoute() : AppRoute(QStringLiteral("ItemsRoute")) {} };
struct ComponentsRoute : AppRoute { ComponentsRoute() : AppRoute(QStringLiteral("ComponentsRoute")) {} };
struct CreateItemsRoute : AppRoute { CreateItemsRoute() : AppRoute(QStringLiteral("CreateItemsRoute")) {} };
// Carries a default record, so args<SelectIconRouteArgs>() is not null here, unlike for the routes
// made from a name alone.
struct SelectIconRoute : AppRoute { SelectIconRoute() : AppRoute(QStringLiteral("SelectIconRoute"), SelectIconRouteArgs{}) {} };
// The callback lives in the shared record, so whatever it captures is kept as long as a copy of
// this route exists, such as the one in the router's stack.
struct ScanningRoute : AppRoute {
    explicit ScanningRoute(std::function<void(const QStringList &)> onIdsScanned)
        : AppRoute(QStringLiteral("ScanningRoute"), ScanningRouteArgs{.onIdsScanned = std::move(onIdsScanned)})
    {
    }
};
struct EditScanningRoute : AppRoute { EditScanningRoute() : AppRoute(QStringLiteral("EditScanningRoute")) {} };
struct VerifyScanningRoute : AppRoute { VerifyScanningRoute() : AppRoute(QStringLiteral("VerifyScanningRoute")) {} };
struct VerificationSummaryRoute : AppRoute { VerificationSummaryRoute() : AppRoute(QStringLiteral("VerificationSummaryRoute")) {} };
struct PdfPreviewRoute : AppRoute {
    explicit PdfPreviewRoute(QString pdfFile) : AppRoute(QStringLiteral("PdfPreviewRoute"), PdfPreviewRouteArgs{.pdfFile = std::move(pdfFile)}) {}
};
struct LoggingRoute : AppRoute { LoggingRoute() : AppRoute(QStringLiteral("LoggingRoute")) {} };
struct SettingsRoute : AppRoute { SettingsRoute() : AppRoute(QStringLiteral("SettingsRoute")) {} };
struct OrganizationsRoute : AppRoute { OrganizationsRoute() : AppRoute(QStringLiteral("OrganizationsRoute")) {} };
// The id travels only in the record: the path is "/organization-detail-route" for every
// organization.
struct OrganizationDetailRoute : AppRoute {
    explicit OrganizationDetailRoute(QString organizationId)
        : AppRoute(QStringLiteral("OrganizationDetailRoute"), OrganizationDetailRouteArgs{.organizationId = std::move(organizationId)})
    {
    }
};
struct CreateOrganizationRoute : AppRoute { CreateOrganizationRoute() : AppRoute(QStringLiteral("CreateOrganizationRoute")) {} };
struct BulkInsertRoute : AppRoute { BulkInsertRoute() : AppRoute(QStringLiteral("BulkInsertRoute")) {} };

} // namespace tovrik
