#include "register_fixture.h"

#include "tovrik/infrastructure/database/name_collation.h"
#include "tovrik/infrastructure/repositories/organization_repository_impl.h"

using namespace testsupport;

namespace {

// Names with the letters byte order gets wrong: Č, Ř, Š, Ž (after "z" as bytes), Czech "ch"
// (after "h"), and "á" against "l".
const QStringList kNameOrderNames{"Žlutá", "Zámek", "Šroub", "Řetěz", "Rádio", "Hrnek", "Chléb", "Čaj", "Cukr", "Žárovka"};

const struct {
    const char *language;
    QStringList expected;
} kNameOrderCases[] = {
    {"cs", {"Cukr", "Čaj", "Hrnek", "Chléb", "Rádio", "Řetěz", "Šroub", "Zámek", "Žárovka", "Žlutá"}},
    {"en", {"Čaj", "Chléb", "Cukr", "Hrnek", "Rádio", "Řetěz", "Šroub", "Zámek", "Žárovka", "Žlutá"}},
};

class NameOrderTest : public RegisterFixture {
protected:
    void TearDown() override
    {
        setNameCollationLanguage({});
        RegisterFixture::TearDown();
    }
};

TEST_F(NameOrderTest, ItemsAndLabelsSortByTheLanguagesOrder)
{
    QList<Item> created;
    for (int i = 0; i < kNameOrderNames.size(); ++i)
        created.append(item(QStringLiteral("n%1").arg(i), kNameOrderNames[i], 1, QStringLiteral("N%1").arg(i)));
    ASSERT_TRUE(testsupport::await(repository->createItems(created).run()).isRight());
    const QString label = "INSERT INTO labels (id, type, iconCode, iconBackgroundColor, name, parentId, organizationId, createdAt, updatedAt) "
                          "VALUES (?, 'location', 0, '#ff000000', ?, NULL, '', '2026-01-01T00:00:00.000Z', '2026-01-01T00:00:00.000Z')";
    for (int i = 0; i < kNameOrderNames.size(); ++i)
        sql(label, {QStringLiteral("n%1").arg(i), kNameOrderNames[i]});

    for (const auto &c : kNameOrderCases) {
        setNameCollationLanguage(QString::fromLatin1(c.language));
        for (const bool descending : {false, true}) {
            QStringList names;
            for (const Item &i : firstValue(repository->watchItems(ItemsFilter{.sortBy = ItemSortField::name, .descending = descending})))
                if (i.id.startsWith(u'n'))
                    names.append(i.name);
            QStringList expected = c.expected;
            if (descending)
                std::reverse(expected.begin(), expected.end());
            EXPECT_EQ(names, expected) << c.language << (descending ? " descending" : "");
        }
        QStringList labelNames;
        for (const Label &l : firstValue(labels->watchLabels(LabelsFilter{.type = LabelType::location})))
            if (l.id.startsWith(u'n'))
                labelNames.append(l.name);
        EXPECT_EQ(labelNames, c.expected) << c.language;
    }
}

class SyncedNameOrderTest : public NameOrderTest {
protected:
    bool syncEnabled() const override { return true; }
    QString orgId() const override { return QStringLiteral("o0"); }
};

TEST_F(SyncedNameOrderTest, OrganisationsSortByTheLanguagesOrder)
{
    for (int i = 0; i < kNameOrderNames.size(); ++i)
        sql("INSERT INTO organization(id, name, slug, createdAt, updatedAt) VALUES (?, ?, ?, '2026-01-01T00:00:00.000Z', '2026-01-01T00:00:00.000Z')",
            {QStringLiteral("o%1").arg(i), kNameOrderNames[i], QStringLiteral("s%1").arg(i)});
    OrganizationRepositoryImpl organizationsRepository(database, logger);
    for (const auto &c : kNameOrderCases) {
        setNameCollationLanguage(QString::fromLatin1(c.language));
        QStringList names;
        for (const Organization &o : firstValue(organizationsRepository.watchOrganizations()))
            names.append(o.name);
        EXPECT_EQ(names, c.expected) << c.language;
    }
}

} // namespace
