#pragma once
// The store's purchase flow. Placeholder until the shop arrives: the registry keeps an
// empty slot for it, and nothing calls it yet.

class TransactionController {};
