-- The main database's SystemSet has the region-tree style as well.
ALTER TABLE SystemSet ADD COLUMN TreeStyle INTEGER;
UPDATE SystemSet SET TreeStyle = 2;
