/*
 * Provides state that is held and changed by a notifier object. NotifierProvider stores only how
 * to create the notifier; its NotifierElement creates it during the first build, links it to
 * itself and stores what the notifier's own build() answers. The notifier then reads and assigns
 * its state through that link, while ProviderContainer::notifier brings the element up to date and
 * hands out the object.
 */
#pragma once

#include "foundation/providers/notifier.h"
#include "foundation/providers/provider_container.h"

#include <memory>

namespace foundation {

namespace detail {

template <typename N, typename T>
class NotifierElement final : public ValueElement<T> {
public:
    NotifierElement(ProviderContainer &container, std::shared_ptr<const ProviderBase> provider,
                    std::function<std::unique_ptr<N>()> create)
        : ValueElement<T>(container, std::move(provider)), m_create(std::move(create))
    {
    }

    N &notifier()
    {
        // The notifier is missing when its creation threw. If only its build() failed, the object
        // exists and is still returned, although its state() rethrows.
        if (!m_notifier)
            this->value(); // rethrows why it could not be made
        return *m_notifier;
    }

protected:
    void build() override
    {
        try {
            // Rebuilds reuse the notifier, so its own members keep their values. If creation
            // throws, the pointer stays null and the next build tries again.
            if (!m_notifier) {
                m_notifier = m_create();
                // The link must be set before build() runs, because ref() and state() assert on
                // it. The cast is needed since m_element is private to Notifier<T>, which
                // befriends this class. The element owns the notifier, so the raw pointer does not
                // outlive its target.
                static_cast<Notifier<T> &>(*m_notifier).m_element = this;
            }
            this->setValue(m_notifier->build(this->ref()));
        } catch (...) {
            this->failWithCurrentException();
        }
    }

private:
    std::function<std::unique_ptr<N>()> m_create;
    std::unique_ptr<N> m_notifier;
};

} // namespace detail

// Provides the state of a notifier N (a Notifier<T>); container.notifier(provider) reaches N.
template <typename N, typename T = typename N::StateType>
class NotifierProvider : public ProviderOf<T> {
public:
    using Recipe = std::function<std::unique_ptr<N>()>;
    template <typename Arg>
    using FamilyRecipe = std::function<std::unique_ptr<N>(const Arg &)>;

    explicit NotifierProvider(QString name, ProviderOptions options = {})
        : NotifierProvider(std::move(name), [] { return std::make_unique<N>(); }, std::move(options))
    {
    }
    NotifierProvider(QString name, Recipe create, ProviderOptions options = {})
        : NotifierProvider(ProviderKey{makeProviderMeta(std::move(name), options), nullptr}, std::move(create))
    {
    }
    NotifierProvider(ProviderKey key, Recipe create) : ProviderOf<T>(std::move(key)), m_create(std::move(create)) {}

    // Another notifier (a subclass of N) in this provider's place.
    ProviderOverride overrideWith(Recipe create) const
    {
        return replacingOverride(std::make_shared<NotifierProvider>(this->key(), std::move(create)));
    }

    template <typename Arg, typename F>
    static FamilyRecipe<Arg> familyRecipe(F create) { return FamilyRecipe<Arg>(std::move(create)); }
    template <typename Arg>
    static Recipe bindArgument(FamilyRecipe<Arg> create, Arg arg)
    {
        return [create = std::move(create), arg = std::move(arg)] { return create(arg); };
    }

    std::shared_ptr<const ProviderBase> clone() const override { return std::make_shared<NotifierProvider>(*this); }
    std::unique_ptr<detail::ProviderElementBase> createElement(ProviderContainer &container) const override
    {
        return std::make_unique<detail::NotifierElement<N, T>>(container, clone(), m_create);
    }

private:
    Recipe m_create;
};

template <typename N, typename T>
N &ProviderContainer::notifier(const NotifierProvider<N, T> &provider)
{
    detail::ProviderBatch batch(*m_scheduler);
    // The unchecked cast relies on the element coming from a NotifierProvider<N, T>. overrideWith
    // keeps to this: a subclass of N still arrives as a unique_ptr<N>.
    auto &element = static_cast<detail::NotifierElement<N, T> &>(elementFor(provider));
    // A new element has no notifier until its build() has run, so this has to precede notifier().
    element.ensureFresh();
    return element.notifier();
}

template <typename N, typename T>
N &Ref::notifier(const NotifierProvider<N, T> &provider)
{
    return container().notifier(provider);
}

} // namespace foundation
