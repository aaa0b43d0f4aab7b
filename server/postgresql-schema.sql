-- The back end's tables on PostgreSQL. Each "-- migration N" section runs once, in order,
-- in one transaction with the schema version it reaches; a database at version N skips
-- sections 1 to N. Add a section to change the schema; never edit one that has shipped.
--
-- Texts are kept as bytes (BYTEA), exactly as they came, so any text a request can carry
-- (a NUL included) is stored and compared the same as on SQLite.

-- migration 1
CREATE TABLE meta (
  name BYTEA PRIMARY KEY,
  value BYTEA NOT NULL
);
CREATE TABLE accounts (
  playfab_id BYTEA PRIMARY KEY,
  created_ms BIGINT NOT NULL,
  data_version BIGINT NOT NULL DEFAULT 0
);
CREATE TABLE custom_ids (
  id_hash BYTEA PRIMARY KEY,
  playfab_id BYTEA NOT NULL
);
CREATE TABLE platform_accounts (
  name BYTEA PRIMARY KEY,
  salt BYTEA NOT NULL,
  password_hash BYTEA NOT NULL,
  rounds BIGINT NOT NULL,
  playfab_id BYTEA NOT NULL DEFAULT ''
);
CREATE TABLE tickets (
  ticket_hash BYTEA PRIMARY KEY,
  playfab_id BYTEA NOT NULL,
  last_used_ms BIGINT NOT NULL
);
CREATE INDEX tickets_by_last_use ON tickets (last_used_ms);
CREATE TABLE auth_codes (
  code_hash BYTEA PRIMARY KEY,
  platform_name BYTEA NOT NULL,
  expires_ms BIGINT NOT NULL
);
CREATE INDEX auth_codes_by_expiry ON auth_codes (expires_ms);
CREATE TABLE user_data (
  playfab_id BYTEA NOT NULL,
  key BYTEA NOT NULL,
  value BYTEA NOT NULL,
  last_updated_ms BIGINT NOT NULL,
  PRIMARY KEY (playfab_id, key)
);
CREATE TABLE title_data (
  key BYTEA PRIMARY KEY,
  value BYTEA NOT NULL
);
CREATE TABLE catalog (
  item_id BYTEA PRIMARY KEY,
  cents BIGINT NOT NULL
);
CREATE TABLE content (
  key BYTEA PRIMARY KEY,
  bytes BYTEA NOT NULL,
  sha256 BYTEA NOT NULL
);
