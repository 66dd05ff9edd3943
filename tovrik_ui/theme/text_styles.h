#pragma once

#include "tovrik_ui/theme/text_span.h"
#include "tovrik_ui/theme/text_style.h"

#include <QColor>
#include <QList>
#include <QString>

namespace tovrik_ui {

// The seven base styles of the application's text, set in Nunito.
struct AppTextStyles {
    static TextStyle regular14() { return {QStringLiteral("Nunito"), 400, 14, std::nullopt}; }
    static TextStyle regular16() { return {QStringLiteral("Nunito"), 400, 16, std::nullopt}; }
    static TextStyle regular20() { return {QStringLiteral("Nunito"), 400, 20, std::nullopt}; }
    static TextStyle bold14() { return {QStringLiteral("Nunito"), 700, 14, std::nullopt}; }
    static TextStyle bold16() { return {QStringLiteral("Nunito"), 700, 16, std::nullopt}; }
    static TextStyle bold20() { return {QStringLiteral("Nunito"), 700, 20, std::nullopt}; }
    static TextStyle black24() { return {QStringLiteral("Nunito"), 900, 24, std::nullopt}; }
};

// The base styles in the five text colours of one colour scheme.
class ColoredTextStyles {
public:
    ColoredTextStyles(QColor primary, QColor secondary, QColor tertiary, QColor disabled)
        : primary_(primary), secondary_(secondary), tertiary_(tertiary), disabled_(disabled) {}

    QColor primary() const { return primary_; }
    QColor secondary() const { return secondary_; }
    QColor tertiary() const { return tertiary_; }
    QColor disabled() const { return disabled_; }
    QColor onPrimary() const { return onPrimary_; }

    TextStyle regular14Primary() const { return AppTextStyles::regular14().copyWith(primary_); }
    TextStyle regular14Secondary() const { return AppTextStyles::regular14().copyWith(secondary_); }
    TextStyle regular14Tertiary() const { return AppTextStyles::regular14().copyWith(tertiary_); }
    TextStyle regular16Primary() const { return AppTextStyles::regular16().copyWith(primary_); }
    TextStyle regular16Secondary() const { return AppTextStyles::regular16().copyWith(secondary_); }
    TextStyle regular16Tertiary() const { return AppTextStyles::regular16().copyWith(tertiary_); }
    TextStyle regular16OnPrimary() const { return AppTextStyles::regular16().copyWith(onPrimary_); }
    TextStyle regular20Primary() const { return AppTextStyles::regular20().copyWith(primary_); }
    TextStyle bold14Primary() const { return AppTextStyles::bold14().copyWith(primary_); }
    TextStyle bold14Secondary() const { return AppTextStyles::bold14().copyWith(secondary_); }
    TextStyle bold14Tertiary() const { return AppTextStyles::bold14().copyWith(tertiary_); }
    TextStyle bold16Primary() const { return AppTextStyles::bold16().copyWith(primary_); }
    TextStyle bold16Secondary() const { return AppTextStyles::bold16().copyWith(secondary_); }
    TextStyle bold16Tertiary() const { return AppTextStyles::bold16().copyWith(tertiary_); }
    TextStyle bold16Disabled() const { return AppTextStyles::bold16().copyWith(disabled_); }
    TextStyle bold16OnPrimary() const { return AppTextStyles::bold16().copyWith(onPrimary_); }
    TextStyle bold20Primary() const { return AppTextStyles::bold20().copyWith(primary_); }
    TextStyle bold20Secondary() const { return AppTextStyles::bold20().copyWith(secondary_); }
    TextStyle bold20Tertiary() const { return AppTextStyles::bold20().copyWith(tertiary_); }
    TextStyle black24Primary() const { return AppTextStyles::black24().copyWith(primary_); }

    TextSpan regular14PrimaryTextSpan(const QString &t, QList<TextSpan> c = {}) const { return {t, regular14Primary(), std::move(c)}; }
    TextSpan regular14SecondaryTextSpan(const QString &t, QList<TextSpan> c = {}) const { return {t, regular14Secondary(), std::move(c)}; }
    TextSpan regular14TertiaryTextSpan(const QString &t, QList<TextSpan> c = {}) const { return {t, regular14Tertiary(), std::move(c)}; }
    TextSpan regular16PrimaryTextSpan(const QString &t, QList<TextSpan> c = {}) const { return {t, regular16Primary(), std::move(c)}; }
    TextSpan bold14PrimaryTextSpan(const QString &t, QList<TextSpan> c = {}) const { return {t, bold14Primary(), std::move(c)}; }
    TextSpan bold14SecondaryTextSpan(const QString &t, QList<TextSpan> c = {}) const { return {t, bold14Secondary(), std::move(c)}; }
    TextSpan bold14TertiaryTextSpan(const QString &t, QList<TextSpan> c = {}) const { return {t, bold14Tertiary(), std::move(c)}; }
    TextSpan bold16PrimaryTextSpan(const QString &t, QList<TextSpan> c = {}) const { return {t, bold16Primary(), std::move(c)}; }
    TextSpan bold20PrimaryTextSpan(const QString &t, QList<TextSpan> c = {}) const { return {t, bold20Primary(), std::move(c)}; }

private:
    QColor primary_, secondary_, tertiary_, disabled_;
    QColor onPrimary_ = QColor::fromRgba(0xFFFFFFFF);
};

} // namespace tovrik_ui
