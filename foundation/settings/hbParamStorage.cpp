/*
 * Holds the company, product and section names that locate a store's values; the setters only
 * replace a name, so a store that must act on a change overrides them, as hbWinRegParamStorage
 * does to reopen its key.
 */
#include "foundation/settings/hbParamStorage.h"

namespace misc {

hbParamStorage::hbParamStorage(const hbString& company, const hbString& product, const hbString& section)
    : m_company(company), m_product(product), m_section(section) {}

void hbParamStorage::SetCompany(const hbString& company) { m_company = company; }
hbString hbParamStorage::GetCompany() const { return m_company; }
void hbParamStorage::SetProduct(const hbString& product) { m_product = product; }
hbString hbParamStorage::GetProduct() const { return m_product; }
void hbParamStorage::SetSection(const hbString& section) { m_section = section; }
hbString hbParamStorage::GetSection() const { return m_section; }

} // namespace misc
