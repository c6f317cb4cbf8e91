#pragma once

struct x509_store_st;

// Adds the operating system's trusted certification authorities to the
// store. False when none could be added.
bool AddSystemTrust(x509_store_st *Store);
